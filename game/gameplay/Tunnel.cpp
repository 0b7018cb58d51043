/*
 * Keeps a queue of inactive boxes and releases them one at a time into an exit area. Awake parks
 * the boxes in the container, then Start runs a first check after a short delay, and later checks
 * come from the OnCheckBox event while the component is enabled. Each check tests the exit for an
 * occupant and, when it is clear, takes the front box off the list, which also drives the counter
 * text.
 */
#include "game/gameplay/Tunnel.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Configs/Layers.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/PrefabEnumNames.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/LevelController.h"

namespace {

constexpr float FIRST_CHECK_DELAY = 0.1f;

constexpr auto DIRECTION_NAMES = PrefabEnumNames<Configs::DIRECTION>(Configs::DIRECTION_NAMES);

}  // namespace

// Releases at most one box per call, so a longer queue needs further events to drain. Without an
// exit nothing is released, which is what lets SpawnVehicle use _target unchecked.
void Tunnel::CheckVehicle() {
  engine::BoxCollider2D* exit = _target.Get();
  if (!exit) return;
  engine::Transform* area = exit->transform();
  const engine::Vector3 position = area->Position();
  // The test box takes the exit's rotation about z as well as its size, and only the box layer can
  // block it.
  const engine::Collider2D* occupant = engine::Physics2D::OverlapBox(
      {position.x, position.y}, exit->Size(), area->EulerAngles().z, engine::Layers::GetMask({Configs::LAYER_BOX}));
  if (occupant) return;
  SpawnVehicle();
}

void Tunnel::Awake() {
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetWorldCamera(engine::Camera::Main());
  // The exit object is switched off, yet CheckVehicle can go on reading its position, size and
  // angle.
  if (engine::BoxCollider2D* exit = _target.Get()) exit->gameObject()->SetActive(false);
  // Queued boxes wait inside the tunnel, out of play (and out of the exit test), until released.
  engine::Transform* container = _container.Get();
  for (const auto& box : _listBox) {
    AmmoBox* b = box.Get();
    if (!b) continue;
    b->gameObject()->SetActive(false);
    if (!container) continue;
    b->transform()->SetParent(container, false);
    b->transform()->SetLocalPosition({0.f, 0.f, 0.f});
  }
  UpdateCount();
}

// The wait puts the first check after Awake has deactivated the queued boxes.
void Tunnel::Start() { StartRoutine(DelayCheckVehicle()); }

void Tunnel::OnEnable() { EventManager::OnCheckBox.Add(this, &Tunnel::CheckVehicle); }

void Tunnel::OnDisable() { EventManager::OnCheckBox.Remove(this, &Tunnel::CheckVehicle); }

void Tunnel::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_canvas));
  context.Read(fields, FIELD(_textCount));
  context.Read(fields, FIELD(_target));
  context.Read(fields, FIELD(_container));
  context.Read(fields, FIELD(_listBox));
  context.ReadEnum(fields, FIELD(_direction), DIRECTION_NAMES);
}

void Tunnel::SpawnVehicle() {
  // Boxes destroyed while queued are dropped first, so the front entry is live when it is
  // dereferenced below.
  std::erase_if(_listBox, [](const engine::Ref<AmmoBox>& box) { return !box; });
  if (_listBox.empty()) return;
  AmmoBox* box = _listBox.front().Get();
  box->gameObject()->SetActive(true);
  box->MoveFromTunnel(_target->transform()->Position());
  _listBox.erase(_listBox.begin());
  // Runs after the erase, so the label counts the boxes still waiting and not the one leaving.
  UpdateCount();
  LevelController* level = gameObject()->GetComponentInParent<LevelController>();
  box->transform()->SetParent(level ? level->transform() : transform()->Root(), true);
}

void Tunnel::UpdateCount() {
  if (engine::Text* text = _textCount.Get()) text->SetText(std::to_string(_listBox.size()));
}

engine::Routine Tunnel::DelayCheckVehicle() {
  co_await engine::WaitForSeconds{FIRST_CHECK_DELAY};
  CheckVehicle();
}
