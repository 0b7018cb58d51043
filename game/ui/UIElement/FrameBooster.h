#pragma once
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Configs/Boosters.h"

namespace engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

class TimeBoosterSO;

// One countdown frame of the level HUD: a timed effect's icon, name and time left. It slides in,
// counts down whole seconds in game time and slides out, then asks the HUD to remove it.
class FrameBooster : public engine::Component {
 public:
  static constexpr float SLIDE_OFFSET = 250.f;
  static constexpr float SLIDE_IN_TIME = 0.2f;
  static constexpr float SLIDE_OUT_TIME = 0.5f;

  // Takes the kind's icon and name, adds the seconds and starts counting when not counting yet.
  void SetInfoFrameBooster(Configs::TIME_BOOSTER_DISPAY_TIME type, int duration);
  void UpdateTime(int duration);
  // "mm:ss"; hours are not shown.
  void UpdateTimeText();

  // Counting and extendable; false from the slide-out on.
  bool IsValid() const { return _isValid; }
  Configs::TIME_BOOSTER_DISPAY_TIME Type() const { return _type; }
  int TimeLeft() const { return _timeLeft; }

  void OnDisable() override;

  // Fields: "_data" ("data:TimeBoosterSO"), "_icon" (@Image), "_name", "_textTime" (@Text),
  // "_pos" (@RectTransform that slides).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine CountDown();
  void SlideIn();
  void SlideOut();
  void MovePos(float x, float duration, bool isEnd);

  std::shared_ptr<const std::vector<TimeBoosterSO>> _data;
  engine::Ref<engine::UIImage> _icon;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _textTime;
  engine::Ref<engine::RectTransform> _pos;
  bool _isValid = false;
  int _timeLeft = 0;
  Configs::TIME_BOOSTER_DISPAY_TIME _type = Configs::TIME_BOOSTER_DISPAY_TIME::SNIPER;
};
