#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <vector>

namespace engine {
namespace {

// Slot table behind every handle. Slot 0 is never used so a zero id means none. Generations only
// grow, so a handle to a freed slot can never resolve to the slot's next tenant.
using Slot = detail::ObjectSlot;
struct Registry {
  std::vector<Slot> slots{Slot{}};
  std::vector<std::uint32_t> freeSlots;
};
Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  Registry& r = Reg();
  std::uint32_t slot;
  if (!r.freeSlots.empty()) {
    slot = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  r.slots[slot].object = this;
  id_ = {slot, r.slots[slot].generation};
  slots_ = r.slots.data();
  slotCount_ = r.slots.size();
}

Object::~Object() {
  Registry& r = Reg();
  Slot& s = r.slots[id_.slot];
  s.object = nullptr;
  ++s.generation;
  r.freeSlots.push_back(id_.slot);
}

void Object::Destroy(Object* object, float delay) {
  if (!object || !Engine::HasCurrent()) return;
  Engine::Current().QueueDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || !Engine::HasCurrent()) return;
  Engine::Current().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object || !Engine::HasCurrent()) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (!go) return;
  while (go->Parent()) go = go->Parent();
  Scene* persistent = Engine::Current().PersistentScene();
  if (go->GetScene() == persistent) return;
  auto self = go->Detach();
  go->AttachTo(nullptr, persistent, std::move(self), -1);
}

}  // namespace engine
