#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

// The top bar's hearts: the count or "Full", or the infinite-hearts time left, with the refill
// button while a heart can still be gained. While shown it keeps the regeneration ticking, one step
// per real second, so a paused game does not stop it.
class HeartFrame : public engine::Component {
 public:
  static constexpr float STEP_SECONDS = 1.f;

  // Re-evaluates which countdown runs: normal, full (none) or infinite. Also the HEART_CHANGE handler.
  void GetTime();

  // Time left of infinite hearts as one rounded-up unit: "4days", "2h", "60m", "21s".
  static std::string GetCountdownString(double secondsLeft);

  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_txtHeart" (@Text), "_heart" (@Image), "_spHeart" ([normal, infinite] sprite names),
  // "_btnRefill" (@object).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void RefreshHeartBasedOnOfflineTime();
  static engine::DateTime GetNextHeartTime();
  engine::Routine CountdownNormalHeart(engine::DateTime targetTime);
  engine::Routine CountdownInfinityHeart(engine::DateTime endTime);
  void ShowFull();
  void SetHeartSprite(std::size_t index);
  void SetText(std::string text);
  void ShowRefill(bool isShow);

  engine::Ref<engine::Text> _txtHeart;
  engine::Ref<engine::UIImage> _heart;
  std::vector<std::string> _spHeart;
  engine::Ref<engine::GameObject> _btnRefill;
  engine::RoutineHandle _crTime;
  unsigned _timeGeneration = 0;
};
