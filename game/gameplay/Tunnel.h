#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Configs/Gameplay.h"

namespace engine {
class BoxCollider2D;
class Canvas;
class Text;
class Transform;
}  // namespace engine

class AmmoBox;

// Holds a queue of hidden boxes and lets the next one out whenever its exit is clear.
class Tunnel : public engine::Component {
 public:
  // Handler of CHECK_BOX: releases one box when the exit is clear.
  void CheckVehicle();

  const std::vector<engine::Ref<AmmoBox>>& ListBox() const { return _listBox; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_canvas" (@Canvas, world space), "_textCount" (@Text), "_target" (@BoxCollider2D of
  // the exit area), "_container" (@transform), "_listBox" (@AmmoBoxes in release order; they are
  // moved into the container and kept inactive until released), "_direction" ("UP" .. "BOT_RIGHT").
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void SpawnVehicle();
  void UpdateCount();
  engine::Routine DelayCheckVehicle();

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Text> _textCount;
  engine::Ref<engine::BoxCollider2D> _target;  // exit area: only its placement and size are used
  engine::Ref<engine::Transform> _container;
  std::vector<engine::Ref<AmmoBox>> _listBox;  // release order
  Configs::DIRECTION _direction = Configs::DIRECTION::UP;
};
