#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Slot + generation. Zero slot means none; a stale generation reads as none.
struct ObjectId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return slot != 0; }
};

class GameObject;
class Object;

namespace detail {
// One entry of the handle table that Object.cpp keeps.
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};
}  // namespace detail

// Base of everything the engine hands out handles to (game objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // True once Destroy has been asked for; the object still exists until the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Queues destruction at the end of this frame, or after `delay` seconds of scaled time.
  // Destroying twice is harmless. A component or a game object (with its children).
  static void Destroy(Object* object, float delay = 0.f);
  // Destroys now, running OnDisable/OnDestroy. For teardown and tools, not for gameplay.
  static void DestroyImmediate(Object* object);
  // Moves a root object (or the root of the given object) into the scene that survives loads.
  static void DontDestroyOnLoad(Object* object);

  // Resolves a handle; null when the object is gone. Valid only within the current call. Inline:
  // every handle's read comes through here, many times a frame.
  static Object* Resolve(ObjectId id) {
    if (id.slot == 0 || id.slot >= slotCount_) return nullptr;
    const detail::ObjectSlot& s = slots_[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
  }

 protected:
  std::string name_;

 private:
  friend class Engine;
  friend class GameObject;
  ObjectId id_;
  bool destroying_ = false;
  // The table as it stands (it moves when it grows), for Resolve.
  static inline const detail::ObjectSlot* slots_ = nullptr;
  static inline std::size_t slotCount_ = 0;
};

}  // namespace engine
