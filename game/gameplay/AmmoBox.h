#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/Configs/Gameplay.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

class BoxColorSO;
class CannonSlot;
class ConveyorBelt;
class FreezeBox;

// A tappable box of 4, 6 or 10 shots. A tap sends it along its arrow: blocked, it bumps and rolls
// back; otherwise it claims a free slot and drives its route there, where it becomes a cannon.
class AmmoBox : public engine::Component {
 public:
  static constexpr float SPEED = 8.f;                                              // units per second of every box move
  static constexpr engine::Vector3 DIAGONAL_VECTOR{0.78801084f, 0.6156614f, 0.f};  // 38 degrees

  // Unit vector of a facing; the zero vector for an unknown value.
  static engine::Vector3 GetDirection(Configs::DIRECTION direction);
  // How a facing is drawn: which body and arrow sprite, and whether mirrored. Ice shares it.
  struct Look {
    Configs::BOX_ALIGNMENT alignment;
    std::size_t arrowSprite;
    bool mirrored;
  };
  static Look LookOf(Configs::DIRECTION direction);
  // How far a blocked box of boxSize (w, h) travels before the bump shows the crash: the contact
  // lies contactDistance from its centre, the cast touched after castDistance. Never more than
  // castDistance, never below 0; a contact nearer than w/2 travels castDistance.
  static float CrashDistance(float contactDistance, engine::Vector2 boxSize, float castDistance);

  // The tap entry, bound to the box's ColliderListener.
  void OnClick();
  // Sends the box to the slot without the obstruction test (slip booster).
  void SlipOut(CannonSlot* slot);
  // Claims the slot and starts the route; emits CHECK_BOX when the route starts.
  void DispatchVehicle(CannonSlot* slot);
  void SetColor(int colorId);
  void UpdateColor();
  void SetDirection(Configs::DIRECTION direction);
  void UpdateDirection();
  // Turns to the first facing within 5 degrees of the way to target; keeps the facing otherwise.
  void CheckDirection(engine::Vector3 target);
  void ToggleFreeze(bool isFreeze);
  void ToggleHighlight(bool isHighlight);
  // Cannon skin for this box, e.g. "M/M_3".
  std::string GetSkinName() const;
  void MoveFromTunnel(engine::Vector3 target);
  void ForceDisable();
  void AssignConveyorBelt(ConveyorBelt* conveyorBelt);

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  int AmmoCapacity() const;
  const std::shared_ptr<const BoxColorSO>& ColorData() const { return _colorData; }
  int FixedColor() const { return _fixedColor; }
  bool TrueColor() const { return _trueColor; }
  ::FreezeBox* FreezeBox() const;

  // Makes the collider's object a child of the box, applies _direction (arrow, sprites, mirrors)
  // and freezes the box when ice is linked.
  void Awake() override;

  // Fields ("@id" references unless noted, all optional): "_arrow" (transform turned to the facing:
  // its up is the travel direction, don't turn it by hand), "_boxModel" (visual child moved by the
  // bump), "_boxSprite" (3 SpriteRenderers by BOX_ALIGNMENT: DIAGONAL, HORIZONTAL, VERTICAL; one
  // active at a time), "_arrowSprite" (2 SpriteRenderers: straight, diagonal), "_shadows",
  // "_collider" (BoxCollider2D on an object of layer "AmmoBox" that also carries the box's
  // ColliderListener), "_trail" (ParticleSystem), "_conveyorBelt", "_freezeBox", "_fixedColor"
  // (int), "_trueColor" (bool), "_boxSize" ("SMALL_4" | "MEDIUM_6" | "LARGE_10"), "_direction"
  // ("UP" .. "BOT_RIGHT").
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Vector3 TravelDirection() const;
  void CheckObstructed(CannonSlot* slot);
  void ShowObstructed(engine::Vector3 crashPoint, engine::Vector3 contactPoint, AmmoBox* struckBox);
  void OnBumpArrived(engine::Vector3 contactPoint, AmmoBox* struckBox);
  void OnBumpReturned();
  void ShowImpactEffect();
  void SetUpPath(const std::vector<engine::Vector3>& path);
  void FollowPath();

  engine::Ref<engine::Transform> _arrow;                          // its up vector is the travel direction
  engine::Ref<engine::Transform> _boxModel;                       // travels in the bump, shakes when struck
  engine::Vector3 _modelScale = engine::Vector3::One();           // as authored: the size of the box kind
  std::vector<engine::Ref<engine::SpriteRenderer>> _boxSprite;    // by Configs::BOX_ALIGNMENT
  std::vector<engine::Ref<engine::SpriteRenderer>> _arrowSprite;  // [0] straight, [1] diagonal
  engine::Ref<engine::SpriteRenderer> _shadows;
  engine::Ref<engine::BoxCollider2D> _collider;
  engine::Ref<engine::ParticleSystem> _trail;
  std::shared_ptr<const BoxColorSO> _colorData;
  engine::Ref<ConveyorBelt> _conveyorBelt;
  engine::Ref<::FreezeBox> _freezeBox;
  int _fixedColor = -1;     // -1: the level draws the colour
  bool _trueColor = false;  // _fixedColor is a colour id, not a palette position
  Configs::BOX_SIZE _boxSize = Configs::BOX_SIZE::SMALL_4;
  Configs::DIRECTION _direction = Configs::DIRECTION::UP;

  std::deque<engine::Vector3> _path;  // remaining route points
  engine::Ref<CannonSlot> _assignedSlot;
  float _bonusSpeed = 0.f;
  bool _interactable = true;
};
