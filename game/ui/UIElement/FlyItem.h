#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/Fwd.h"

namespace engine {
class UIImage;
}  // namespace engine

// One icon of the reward fly-to-counter effect; pooled by the UI root and reused for every flight.
class FlyItem : public engine::Component {
 public:
  // Shows the icon of `type` at its sprite's native size.
  void SetItem(Configs::FLY_ITEM_TYPE type);

  void Awake() override;

  // Fields: "_itemSprites" (atlas names indexed by FLY_ITEM_TYPE: COIN, HEART, DRAGON_ORB).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::vector<std::string> _itemSprites;
  engine::Ref<engine::UIImage> _img;
};
