#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/Configs/Gameplay.h"

namespace engine {
class Canvas;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

class AmmoBox;

// Ice on one box: blocks it until a number of other boxes have been dispatched.
class FreezeBox : public engine::Component {
 public:
  static constexpr engine::Vector3 DIAGONAL_VECTOR{0.78801084f, 0.6156614f, 0.f};

  static engine::Vector3 GetDirection(Configs::DIRECTION direction);

  // Handler of CHECK_BOX.
  void OnCheckBox();
  void SetDirection(Configs::DIRECTION direction);
  void UpdateDirection();
  void AssignBox(AmmoBox* box);

  // Dispatches still needed; an authored count of 0 or below never breaks (templates must not
  // have one).
  int TurnCount() const { return _turnCount; }
  bool IsValid() const { return _isValid; }

  // Applies the authored facing.
  void Awake() override;
  // Shows the count left and counts dispatches from now on.
  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_turnCount", "_textCount" (@Text), "_canvas" (@Canvas), "_model" (@object: the ice,
  // with the collider that blocks other boxes), "_collider" (@transform turned to the facing),
  // "_boxSprite" (3 @SpriteRenderers by BOX_ALIGNMENT), "_shadows", "_breakEffect" (@ParticleSystem),
  // "_ammoBox" (@AmmoBox, which links back through its "_freezeBox"), "_direction" ("UP" .. "BOT_RIGHT").
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  int _turnCount = 3;  // dispatches still needed; 0 or below never breaks
  engine::Ref<engine::Text> _textCount;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::GameObject> _model;
  engine::Ref<engine::Transform> _collider;                     // turned to the facing
  std::vector<engine::Ref<engine::SpriteRenderer>> _boxSprite;  // by Configs::BOX_ALIGNMENT
  engine::Ref<engine::SpriteRenderer> _shadows;
  engine::Ref<engine::ParticleSystem> _breakEffect;
  engine::Ref<AmmoBox> _ammoBox;
  Configs::DIRECTION _direction = Configs::DIRECTION::UP;
  bool _isValid = false;
};
