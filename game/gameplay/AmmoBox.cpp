/*
 * Runs a box from tap to cannon. OnClick finds a free slot and CheckObstructed casts the box's
 * shape along its arrow; a hit leads to the bump and back, a free way to DispatchVehicle, which
 * claims the slot and hands the route to FollowPath. The steps are chained by tween completions,
 * not by a per-frame update. _interactable is the lock they share: it is cleared when a move
 * begins, and each way that gives the box back to the player must set it again. The belt is
 * stopped for a tap and restarted after a bump.
 */
#include "game/gameplay/AmmoBox.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/ColliderListener.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Configs/Layers.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/DataAssets/BoxColorSO.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/Manager/VFXManager.h"
#include "game/core/PrefabEnumNames.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/ConveyorBelt.h"
#include "game/gameplay/FreezeBox.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "game/gameplay/PathFinder.h"

namespace {

using BOX_ALIGNMENT = Configs::BOX_ALIGNMENT;
using DIRECTION = Configs::DIRECTION;

constexpr float CAST_DISTANCE = 200.f;
constexpr float FACING_TOLERANCE = 5.f;  // degrees
constexpr float TUNNEL_EXIT_TIME = 0.25f;
constexpr float BONUS_SPEED = 1.5f;
constexpr int BONUS_SPEED_PRINCESS_LEVEL = 6;  // above it

constexpr auto BOX_SIZE_NAMES = PrefabEnumNames<Configs::BOX_SIZE>(Configs::BOX_SIZE_NAMES);
// CheckDirection also takes its count of facings from here and casts the indices to DIRECTION, so
// names and enum values must run in step from 0.
constexpr auto DIRECTION_NAMES = PrefabEnumNames<DIRECTION>(Configs::DIRECTION_NAMES);

// Degrees between two vectors; 0 when either has no length.
float Angle(engine::Vector3 a, engine::Vector3 b) {
  // One root of the product replaces two separate lengths.
  const float lengths = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (lengths < 1e-15f) return 0.f;
  // Rounding can push the quotient just past 1 for parallel vectors, where acos would give NaN.
  const float cosine = engine::Mathf::Clamp(engine::Vector3::Dot(a, b) / lengths, -1.f, 1.f);
  return std::acos(cosine) * engine::Mathf::Rad2Deg;
}

void PlaySound(Configs::SOUND_INDEX sound) {
  if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(sound, 1.f);
}

// An index past the end gives null like an unset reference, so a box authored with fewer sprites
// is drawn with what it has.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t index) {
  return index < list.size() ? list[index].Get() : nullptr;
}

}  // namespace

// Opposite facings share one body picture, so UP and DOWN differ only by the turn of the arrow.
// The default takes the two unmirrored diagonals, TOP_LEFT and BOT_RIGHT.
AmmoBox::Look AmmoBox::LookOf(Configs::DIRECTION direction) {
  switch (direction) {
    case DIRECTION::UP:
    case DIRECTION::DOWN: return {BOX_ALIGNMENT::VERTICAL, 0, false};
    case DIRECTION::LEFT:
    case DIRECTION::RIGHT: return {BOX_ALIGNMENT::HORIZONTAL, 0, false};
    case DIRECTION::TOP_RIGHT:
    case DIRECTION::BOT_LEFT: return {BOX_ALIGNMENT::DIAGONAL, 1, true};
    default: return {BOX_ALIGNMENT::DIAGONAL, 1, false};
  }
}

engine::Vector3 AmmoBox::GetDirection(Configs::DIRECTION direction) {
  const float dx = DIAGONAL_VECTOR.x;
  const float dy = DIAGONAL_VECTOR.y;
  switch (direction) {
    case DIRECTION::UP: return {0.f, 1.f, 0.f};
    case DIRECTION::DOWN: return {0.f, -1.f, 0.f};
    case DIRECTION::LEFT: return {-1.f, 0.f, 0.f};
    case DIRECTION::RIGHT: return {1.f, 0.f, 0.f};
    case DIRECTION::TOP_LEFT: return {-dx, dy, 0.f};
    case DIRECTION::TOP_RIGHT: return {dx, dy, 0.f};
    case DIRECTION::BOT_LEFT: return {-dx, -dy, 0.f};
    case DIRECTION::BOT_RIGHT: return {dx, -dy, 0.f};
  }
  // The zero vector is the sign of an unknown facing that UpdateDirection tests for.
  return {};
}

float AmmoBox::CrashDistance(float contactDistance, engine::Vector2 boxSize, float castDistance) {
  const float reach = std::max(castDistance, 0.f);
  // The formula takes the contact for a front corner of the moving box. A contact nearer than
  // half the width (a wide box meeting a face head-on, or boxes already touching) gives no root:
  // the cast's own travel is then exact. Never beyond where the cast touched: no overshoot.
  const float halfWidth = boxSize.x * 0.5f;
  // Contact distance is the hypotenuse and half the width one leg, so the root is the way along
  // the travel axis. A 6 by 4 box with its contact at 5 gives 25 - 9 = 16, root 4, less half the
  // height 2: it travels 2, or less if the cast touched sooner.
  const float square = contactDistance * contactDistance - halfWidth * halfWidth;
  if (square < 0.f) return reach;
  return engine::Mathf::Clamp(std::sqrt(square) - boxSize.y * 0.5f, 0.f, reach);
}

void AmmoBox::Awake() {
  engine::BoxCollider2D* collider = _collider.Get();
  if (collider && collider->gameObject() != gameObject()) collider->transform()->SetParent(transform(), true);
  _interactable = true;
  // Must be taken before a bump or shake runs, as both reset the model to this scale.
  if (const engine::Transform* model = _boxModel.Get()) _modelScale = model->LocalScale();
  UpdateDirection();
  // Comes after the facing is applied, since it hides the arrow that UpdateDirection has just
  // turned.
  if (_freezeBox) ToggleFreeze(true);
}

void AmmoBox::OnClick() {
  if (Utils::IsOverUI() || !_interactable) return;
  GameController* game = GameController::Instance();
  if (!game || !game->EnableInteractBox()) return;
  // Locks out a second tap while this one is being worked out; the exit for a missing slot below
  // has to unlock it again.
  _interactable = false;
  CannonSlot* slot = game->GetEmptySlot();
  if (!slot) {
    _interactable = true;
    BoosterHud::ShowToast("There is no empty slot!");
    return;
  }
  // A moving belt would shift the box between the cast and the end of the bump. OnBumpReturned
  // starts it again.
  if (ConveyorBelt* belt = _conveyorBelt.Get()) belt->StopMove();
  // Keeps the box out of its own cast, which searches the layer its collider is on.
  if (engine::BoxCollider2D* collider = _collider.Get()) collider->SetEnabled(false);
  CheckObstructed(slot);
}

void AmmoBox::SlipOut(CannonSlot* slot) {
  // Ends a running tunnel exit, which would otherwise pull on the same transform as the route.
  engine::Tweens::Kill(transform());
  _interactable = false;
  if (engine::BoxCollider2D* collider = _collider.Get()) collider->SetEnabled(false);
  DispatchVehicle(slot);
}

void AmmoBox::DispatchVehicle(CannonSlot* slot) {
  engine::BoxCollider2D* collider = _collider.Get();
  // Without a slot the box is handed back to the player, undoing the lock and the disabled
  // collider that the callers set.
  if (!slot) {
    _interactable = true;
    if (collider) collider->SetEnabled(true);
    return;
  }
  const engine::Vector3 position = transform()->Position();
  // Looks for the lane ahead, not for boxes: the PathFinder on the object it strikes works out the
  // route from the contact point to the slot.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(position, TravelDirection(), CAST_DISTANCE,
                                                              engine::Layers::GetMask({Configs::LAYER_PATH}));
  const engine::Ref<PathFinder> finder = hit ? hit.collider->gameObject()->GetComponent<PathFinder>() : nullptr;
  const engine::Vector3 contact{hit.point.x, hit.point.y, 0.f};

  // The slot is taken before the drive, so it belongs to this box while the box is still on its
  // way.
  slot->AssignBox(this);
  _assignedSlot = slot;
  if (engine::ParticleSystem* trail = _trail.Get()) {
    trail->gameObject()->SetActive(true);
    trail->Play();
  }
  // At princess level 7 the route is driven at 8 + 1.5 = 9.5 units per second, at level 6 still at
  // 8. Bumps keep the plain speed.
  _bonusSpeed = UserData::PrincessLevel() > BONUS_SPEED_PRINCESS_LEVEL ? BONUS_SPEED : 0.f;
  if (ConveyorBelt* belt = _conveyorBelt.Get()) belt->MoveBoxOut(this);

  if (!finder) {
    engine::Log::Warningf("AmmoBox: no path collider ahead of '{}', it stays where it is", gameObject()->Name());
    return;
  }
  SetUpPath(finder->GetPath(contact, slot));
  EventManager::EmitEvent(EventManager::EVENT_TYPE::CHECK_BOX);
  // Dropped only now because MoveBoxOut above still needed it; from here the box no longer
  // controls the belt.
  _conveyorBelt = nullptr;
}

void AmmoBox::SetColor(int colorId) {
  AssetsManager* assets = AssetsManager::Instance();
  std::shared_ptr<const BoxColorSO> data = assets ? assets->GetBoxColor(colorId) : nullptr;
  // An unknown id leaves the earlier colour and its sprites in place.
  if (!data) {
    engine::Log::Warningf("AmmoBox: no box colour {}", colorId);
    return;
  }
  _colorData = std::move(data);
  UpdateColor();
}

void AmmoBox::UpdateColor() {
  if (!_colorData) return;
  // The position in the list is the alignment. Hidden bodies get their sprite too, so a later turn
  // only has to switch which one is active.
  for (std::size_t i = 0; i < _boxSprite.size(); ++i)
    if (engine::SpriteRenderer* body = _boxSprite[i].Get())
      body->SetSprite(_colorData->GetSprite(_boxSize, static_cast<BOX_ALIGNMENT>(i)));
  // The shadow copies the body of the current facing, after that body has its new sprite.
  const engine::SpriteRenderer* body = At(_boxSprite, static_cast<std::size_t>(LookOf(_direction).alignment));
  if (engine::SpriteRenderer* shadow = _shadows.Get(); shadow && body) shadow->SetSprite(body->GetSprite());
}

void AmmoBox::SetDirection(Configs::DIRECTION direction) {
  _direction = direction;
  UpdateDirection();
}

void AmmoBox::UpdateDirection() {
  const engine::Vector3 way = GetDirection(_direction);
  // Leaves before a sprite is touched, so the box keeps its last valid look.
  if (way.SqrMagnitude() == 0.f) {
    engine::Log::Warningf("AmmoBox: unknown direction {}", static_cast<int>(_direction));
    return;
  }
  if (engine::Transform* arrow = _arrow.Get())
    arrow->SetEulerAngles({0.f, 0.f, std::atan2(-way.x, way.y) * engine::Mathf::Rad2Deg});
  const Look look = LookOf(_direction);
  const auto alignment = static_cast<std::size_t>(look.alignment);
  for (std::size_t i = 0; i < _boxSprite.size(); ++i)
    if (engine::SpriteRenderer* body = _boxSprite[i].Get()) body->gameObject()->SetActive(i == alignment);
  for (std::size_t i = 0; i < _arrowSprite.size(); ++i)
    if (engine::SpriteRenderer* arrow = _arrowSprite[i].Get()) arrow->SetEnabled(i == look.arrowSprite);
  engine::SpriteRenderer* body = At(_boxSprite, alignment);
  if (body) body->SetFlipX(look.mirrored);
  if (engine::SpriteRenderer* arrow = At(_arrowSprite, look.arrowSprite)) arrow->SetFlipX(look.mirrored);
  if (engine::SpriteRenderer* shadow = _shadows.Get()) {
    if (body) shadow->SetSprite(body->GetSprite());
    shadow->SetFlipX(look.mirrored);
  }
}

void AmmoBox::CheckDirection(engine::Vector3 target) {
  const engine::Vector3 way = target - transform()->Position();
  for (int i = 0; i < static_cast<int>(DIRECTION_NAMES.size()); ++i) {
    const auto direction = static_cast<DIRECTION>(i);
    // With diagonals at 38 degrees above the horizontal, a way at 41 degrees is 3 off and turns
    // the box to TOP_RIGHT; one at 45 degrees is 7 off and changes nothing. Short curve pieces
    // therefore keep the facing until the way settles.
    if (Angle(way, GetDirection(direction)) >= FACING_TOLERANCE) continue;
    SetDirection(direction);
    return;
  }
}

// Ice stops taps through the collider and leaves _interactable alone. Thawing drops the link, so
// FreezeBox() then answers null.
void AmmoBox::ToggleFreeze(bool isFreeze) {
  if (engine::BoxCollider2D* collider = _collider.Get()) collider->SetEnabled(!isFreeze);
  if (engine::Transform* arrow = _arrow.Get()) arrow->gameObject()->SetActive(!isFreeze);
  if (!isFreeze) _freezeBox = nullptr;
}

// Moves sorting layer and object layer together and must be called with false to restore both.
// Hidden bodies are included, so the box may turn while highlighted.
void AmmoBox::ToggleHighlight(bool isHighlight) {
  const char* sortingLayer = isHighlight ? "OverlayUI" : "Default";
  const int layer = engine::Layers::NameToLayer(isHighlight ? Configs::LAYER_UI : Configs::LAYER_BOX);
  const auto apply = [&](const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers) {
    for (const auto& ref : renderers) {
      engine::SpriteRenderer* renderer = ref.Get();
      if (!renderer) continue;
      renderer->SetSortingLayerName(sortingLayer);
      renderer->gameObject()->SetLayer(layer);
    }
  };
  apply(_boxSprite);
  apply(_arrowSprite);
}

std::string AmmoBox::GetSkinName() const {
  const char* letter = _boxSize == Configs::BOX_SIZE::LARGE_10   ? "L"
                       : _boxSize == Configs::BOX_SIZE::MEDIUM_6 ? "M"
                                                                 : "S";
  // A box without a colour gets index -1, such as "S/S_-1" for the small one.
  return fmt::format("{0}/{0}_{1}", letter, _colorData ? _colorData->Index() : -1);
}

void AmmoBox::MoveFromTunnel(engine::Vector3 target) {
  // Taps are refused until the exit ends, so a route can't start halfway out of the tunnel.
  _interactable = false;
  engine::Tweens::Move(transform(), target, TUNNEL_EXIT_TIME)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<AmmoBox>(this)] {
        // The box may be gone when the tween ends, so the callback holds a Ref and tests it; the
        // other tweens here do the same.
        if (AmmoBox* box = self.Get()) box->_interactable = true;
      });
}

void AmmoBox::ForceDisable() {
  // Stopped first, so that no finished leg starts the next one on a disabled box.
  engine::Tweens::Kill(transform());
  StopAllRoutines();
  if (engine::BoxCollider2D* collider = _collider.Get()) collider->SetEnabled(false);
  gameObject()->SetActive(false);
}

void AmmoBox::AssignConveyorBelt(ConveyorBelt* conveyorBelt) { _conveyorBelt = conveyorBelt; }

int AmmoBox::AmmoCapacity() const { return Utils::GetAmmoCapacity(_boxSize); }

::FreezeBox* AmmoBox::FreezeBox() const { return _freezeBox.Get(); }

void AmmoBox::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_arrow));
  context.Read(fields, FIELD(_boxModel));
  context.Read(fields, FIELD(_boxSprite));
  context.Read(fields, FIELD(_arrowSprite));
  context.Read(fields, FIELD(_shadows));
  context.Read(fields, FIELD(_collider));
  context.Read(fields, FIELD(_trail));
  context.Read(fields, FIELD(_conveyorBelt));
  context.Read(fields, FIELD(_freezeBox));
  context.Read(fields, FIELD(_fixedColor));
  context.Read(fields, FIELD(_trueColor));
  context.ReadEnum(fields, FIELD(_boxSize), BOX_SIZE_NAMES);
  context.ReadEnum(fields, FIELD(_direction), DIRECTION_NAMES);
}

// The arrow's up includes any turn of its parents, which the table of facings can't know; the
// table serves a box without an arrow.
engine::Vector3 AmmoBox::TravelDirection() const {
  const engine::Transform* arrow = _arrow.Get();
  return arrow ? arrow->Up() : GetDirection(_direction);
}

void AmmoBox::CheckObstructed(CannonSlot* slot) {
  const engine::Transform* arrow = _arrow.Get();
  const engine::BoxCollider2D* collider = _collider.Get();
  // A box without a collider is cast as a unit square.
  const engine::Vector2 size = collider ? collider->Size() : engine::Vector2{1.f, 1.f};
  const engine::Vector3 up = TravelDirection();
  // The cast shape is turned with the arrow, so its height lies along the travel and its width
  // across it, as CrashDistance assumes.
  const float angle = arrow ? arrow->EulerAngles().z : 0.f;
  const engine::Vector3 position = transform()->Position();
  const engine::RaycastHit2D hit = engine::Physics2D::BoxCast(position, size, angle, up, CAST_DISTANCE,
                                                              engine::Layers::GetMask({Configs::LAYER_BOX}));
  if (!hit) {
    // The only path on which a tap claims the slot; a blocked box leaves it free.
    DispatchVehicle(slot);
    return;
  }
  const float contactDistance = engine::Vector2::Distance(hit.point, position);
  const engine::Vector3 crashPoint = position + up * CrashDistance(contactDistance, size, hit.distance);
  // The collider sits on its own object, so the struck box is found through the listener's root.
  // Other obstacles give null, and then just this box shows the bump.
  const ColliderListener* listener = hit.collider->gameObject()->GetComponent<ColliderListener>();
  const engine::GameObject* root = listener ? listener->Root() : nullptr;
  AmmoBox* struckBox = root ? root->GetComponent<AmmoBox>() : nullptr;
  // Other boxes' casts must meet this one again during the bump. Taps stay refused, as
  // _interactable is still false.
  if (engine::BoxCollider2D* own = _collider.Get()) own->SetEnabled(true);
  ShowObstructed(crashPoint, {hit.point.x, hit.point.y, 0.f}, struckBox);
}

void AmmoBox::ShowObstructed(engine::Vector3 crashPoint, engine::Vector3 contactPoint, AmmoBox* struckBox) {
  engine::Transform* model = _boxModel.Get();
  if (!model) {
    // With nothing to animate, the bump ends at once; otherwise the box would stay locked and its
    // belt stopped.
    OnBumpReturned();
    return;
  }
  // A shake cut short leaves the model off its scale, so the pose is reset before the bump starts
  // from the box's centre.
  engine::Tweens::Kill(model);
  model->SetLocalScale(_modelScale);
  model->SetLocalPosition(engine::Vector3::Zero());
  engine::Tweens::Move(model, crashPoint, SPEED)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<AmmoBox>(this), contactPoint, struck = engine::Ref<AmmoBox>(struckBox)] {
        if (AmmoBox* box = self.Get()) box->OnBumpArrived(contactPoint, struck.Get());
      });
}

void AmmoBox::OnBumpArrived(engine::Vector3 contactPoint, AmmoBox* struckBox) {
  if (struckBox) struckBox->ShowImpactEffect();
  if (VFXManager* vfx = VFXManager::Instance()) vfx->ShowBoxImpact(contactPoint);
  PlaySound(Configs::SOUND_INDEX::CAR_CRASH);
  // The way out aimed at a world point; the way back is local, so the model ends exactly on the
  // box.
  engine::Tweens::LocalMove(_boxModel.Get(), engine::Vector3::Zero(), SPEED)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<AmmoBox>(this)] {
        if (AmmoBox* box = self.Get()) box->OnBumpReturned();
      });
}

// Both ends of a bump, animated or not, come through here to undo what OnClick locked and stopped.
void AmmoBox::OnBumpReturned() {
  _interactable = true;
  if (ConveyorBelt* belt = _conveyorBelt.Get()) belt->StartMove();
}

void AmmoBox::ShowImpactEffect() {
  engine::Transform* model = _boxModel.Get();
  // A box that is itself bumping is not interactable. Killing its model tween here would lose the
  // completion that leads to OnBumpReturned, and it would stay locked.
  if (!_interactable || !model) return;
  engine::Tweens::Kill(model);
  model->SetLocalScale(_modelScale);
  model->SetLocalPosition(engine::Vector3::Zero());
  engine::Tweens::ShakeScale(model, 0.5f, 0.15f, 10, 90.f, true).SetUpdate(true);
}

void AmmoBox::SetUpPath(const std::vector<engine::Vector3>& path) {
  // Repeated here because DispatchVehicle is public and may be called without OnClick or SlipOut
  // before it.
  _interactable = false;
  if (engine::BoxCollider2D* collider = _collider.Get()) collider->SetEnabled(false);
  _path.assign(path.begin(), path.end());
  FollowPath();
  PlaySound(Configs::SOUND_INDEX::MOVING);
}

void AmmoBox::FollowPath() {
  // Reached after the last leg, or at once for an empty route: the slot's cannon takes over and
  // the box disappears.
  if (_path.empty()) {
    if (CannonSlot* slot = _assignedSlot.Get()) slot->ActiveCannon();
    gameObject()->SetActive(false);
    return;
  }
  // Copied, since pop_front destroys the element that front refers to.
  const engine::Vector3 next = _path.front();
  _path.pop_front();
  // Turns the box before the leg starts, so it faces the way it drives.
  CheckDirection(next);
  engine::Tweens::Move(transform(), next, SPEED + _bonusSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<AmmoBox>(this)] {
        // Each finished leg starts the next: a route of 3 points takes 4 calls, the last finding
        // the path empty.
        if (AmmoBox* box = self.Get()) box->FollowPath();
      });
}
