/*
 * Counts down on every OnCheckBox event while the ice is whole; at zero it hides the ice,
 * unfreezes the linked box and destroys itself after a delay. Awake and SetDirection both lead to
 * UpdateDirection, which turns the collider and picks the sprite for the facing. Counting runs
 * only between OnEnable and OnDisable.
 */
#include "game/gameplay/FreezeBox.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/PrefabEnumNames.h"
#include "game/gameplay/AmmoBox.h"

namespace {

using DIRECTION = Configs::DIRECTION;

constexpr float DESTROY_DELAY = 5.f;

constexpr auto DIRECTION_NAMES = PrefabEnumNames<DIRECTION>(Configs::DIRECTION_NAMES);

}  // namespace

// Ice faces the way its box does.
engine::Vector3 FreezeBox::GetDirection(DIRECTION direction) { return AmmoBox::GetDirection(direction); }

void FreezeBox::OnCheckBox() {
  // The broken ice stays subscribed until it is destroyed; without this check the next event would
  // show -1.
  if (!_isValid) return;
  _turnCount -= 1;
  if (engine::Text* text = _textCount.Get()) text->SetText(std::to_string(_turnCount));
  // A count of 3 shows 2, then 1, and breaks on the third event, when it is exactly 0.
  if (_turnCount != 0) return;
  if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::FROZEN_BREAK, 1.f);
  if (engine::GameObject* model = _model.Get()) model->SetActive(false);
  _isValid = false;
  if (AmmoBox* box = _ammoBox.Get()) box->ToggleFreeze(false);
  if (engine::ParticleSystem* effect = _breakEffect.Get()) effect->Play();
  // The model is gone at once, but this object stays for the delay, which leaves the break effect
  // time to play.
  engine::Object::Destroy(gameObject(), DESTROY_DELAY);
}

void FreezeBox::SetDirection(DIRECTION direction) {
  _direction = direction;
  UpdateDirection();
}

void FreezeBox::UpdateDirection() {
  const engine::Vector3 way = GetDirection(_direction);
  // A zero vector stands for a facing GetDirection does not know. Returning here keeps the
  // collider and sprites as they were.
  if (way.SqrMagnitude() == 0.f) {
    engine::Log::Warningf("FreezeBox: unknown direction {}", static_cast<int>(_direction));
    return;
  }
  // The angle is measured counterclockwise from +y: (0, 1) gives 0 degrees, (1, 0) gives -90 and
  // (-1, 0) gives 90.
  if (engine::Transform* collider = _collider.Get())
    collider->SetEulerAngles({0.f, 0.f, std::atan2(-way.x, way.y) * engine::Mathf::Rad2Deg});
  const AmmoBox::Look look = AmmoBox::LookOf(_direction);
  const auto alignment = static_cast<std::size_t>(look.alignment);
  engine::SpriteRenderer* body = nullptr;
  // Runs through the whole list even after a match, since the sprites of the other alignments must
  // be switched off. Empty entries are skipped, so body may stay null.
  for (std::size_t i = 0; i < _boxSprite.size(); ++i) {
    engine::SpriteRenderer* sprite = _boxSprite[i].Get();
    if (!sprite) continue;
    sprite->gameObject()->SetActive(i == alignment);
    if (i == alignment) body = sprite;
  }
  if (body) body->SetFlipX(look.mirrored);
  // The shadow copies the chosen sprite and its flip to keep the same outline. With no body it
  // keeps its old sprite and only the flip changes.
  if (engine::SpriteRenderer* shadow = _shadows.Get()) {
    if (body) shadow->SetSprite(body->GetSprite());
    shadow->SetFlipX(look.mirrored);
  }
}

void FreezeBox::AssignBox(AmmoBox* box) { _ammoBox = box; }

void FreezeBox::Awake() { UpdateDirection(); }

void FreezeBox::OnEnable() {
  EventManager::OnCheckBox.Add(this, &FreezeBox::OnCheckBox);
  _isValid = true;
  // The count is shown, not reset, so disabling and enabling again goes on from the dispatches
  // still needed.
  if (engine::Text* text = _textCount.Get()) text->SetText(std::to_string(_turnCount));
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetWorldCamera(engine::Camera::Main());
}

// The event belongs to EventManager and not to this object, so a handler left on it would keep
// counting while the ice is disabled.
void FreezeBox::OnDisable() { EventManager::OnCheckBox.Remove(this, &FreezeBox::OnCheckBox); }

void FreezeBox::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_turnCount));
  context.Read(fields, FIELD(_textCount));
  context.Read(fields, FIELD(_canvas));
  context.Read(fields, FIELD(_model));
  context.Read(fields, FIELD(_collider));
  context.Read(fields, FIELD(_boxSprite));
  context.Read(fields, FIELD(_shadows));
  context.Read(fields, FIELD(_breakEffect));
  context.Read(fields, FIELD(_ammoBox));
  context.ReadEnum(fields, FIELD(_direction), DIRECTION_NAMES);
}
