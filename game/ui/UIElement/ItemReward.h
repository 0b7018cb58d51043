#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/Configs/Fwd.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
class UIImage;
}  // namespace engine

// One reward token: icon and amount, a jump into place, and the collect effect. The reward itself
// is paid by GrantReward when its cell is claimed, so a token only ever shows what is already owned.
class ItemReward : public engine::Component {
 public:
  static constexpr float MAX_WIDTH = 200.f;

  // Adds the reward to the profile: coins, hours of infinite hearts or boosters; TOOL_RANDOM and
  // unknown kinds add nothing (a random entry is split into real kinds before it is granted).
  static void GrantReward(Configs::TYPE_REWARD type, int value);

  // Icon and text for the reward; the token stays shrunk to nothing until MoveIn.
  void SetInfo(Configs::TYPE_REWARD type, int value);
  // Jumps in from the world position `start` after `delay` seconds of scaled time.
  void MoveIn(engine::Vector3 start, float delay);
  // The collect effect: coins fly to their counter and the token shrinks away.
  void OnReceived();

  Configs::TYPE_REWARD RewardType() const { return _rewardType; }
  int RewardValue() const { return _rewardValue; }
  // "+100", or "2H" for hours of infinite hearts.
  static std::string ValueText(Configs::TYPE_REWARD type, int value);

  // Fields: "_content", "_backLight" (@transform), "_previews" (@Image), "_textValue" (@Text),
  // "_sprites" (atlas names by reward kind), "_canvas" (@RectTransform).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Ref<engine::Transform> _content;
  engine::Ref<engine::UIImage> _previews;
  engine::Ref<engine::Text> _textValue;
  engine::Ref<engine::Transform> _backLight;
  std::vector<std::string> _sprites;
  engine::Ref<engine::RectTransform> _canvas;
  Configs::TYPE_REWARD _rewardType{};  // COIN (checked in the source)
  int _rewardValue = 0;
  engine::Ref<engine::RectTransform> _rectTransform;
};
