#pragma once
#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

// Weak handle to an engine object: reads as null once the object is destroyed, so it is safe to
// keep across frames and across a co_await. Never keep a raw pointer that long.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                                                   // NOLINT
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}  // NOLINT
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const {
    Object* o = Object::Resolve(id_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  ObjectId id_;
};

}  // namespace engine
