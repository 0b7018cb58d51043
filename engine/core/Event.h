#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Identity of a handler so that Remove can find "the same handler" again: an owner pointer plus a
// tag (member-function slot or any caller-chosen number). Two handlers with equal keys are the same.
struct HandlerKey {
  const void* owner = nullptr;
  std::uintptr_t tag = 0;
  bool operator==(const HandlerKey&) const = default;
};

// Ordered multicast list. Add appends (twice means twice); Remove takes out the last occurrence of
// the key; Emit calls a snapshot taken when it starts, so handlers added or removed during an
// emission take effect from the next one. Nested emission runs to completion first. A member
// handler of an engine object holds only a weak handle to it: once the object is destroyed the
// handler is skipped and then dropped, so a subscriber that never unsubscribed cannot be called.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(HandlerKey key, Handler handler) { Append({key, std::move(handler), {}}); }

  // Binds a member function; the key is (object, member) so Remove(obj, &T::Fn) matches it.
  template <typename T>
  void Add(T* object, void (T::*member)(Args...)) {
    if constexpr (std::is_base_of_v<Object, T>) {
      const ObjectId id = static_cast<const Object*>(object)->Id();
      Append({KeyOf(object, member),
              [id, member](Args... args) {
                if (Object* alive = Object::Resolve(id)) (static_cast<T*>(alive)->*member)(args...);
              },
              id});
    } else {
      Add(KeyOf(object, member), [object, member](Args... args) { (object->*member)(args...); });
    }
  }

  void Remove(HandlerKey key) {
    if (!handlers_) return;
    for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
      if (it->key == key) {
        const auto index = std::distance(it, handlers_->rend()) - 1;  // before the copy: `it` is the old list's
        handlers_ = Copy();
        handlers_->erase(handlers_->begin() + index);
        return;
      }
    }
  }

  template <typename T>
  void Remove(T* object, void (T::*member)(Args...)) {
    Remove(KeyOf(object, member));
  }

  void Emit(Args... args) const {
    auto snapshot = handlers_;  // shared: edits during the walk copy-on-write
    if (!snapshot) return;
    bool anyDead = false;
    for (const Entry& e : *snapshot) {
      if (e.IsDead()) {
        anyDead = true;
        continue;
      }
      e.handler(args...);
    }
    if (anyDead) DropDead();
  }

  void Clear() { handlers_.reset(); }
  bool Empty() const { return !handlers_ || handlers_->empty(); }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }

  template <typename T>
  static HandlerKey KeyOf(T* object, void (T::*member)(Args...)) {
    // Member pointers can't be converted to integers; hash their bytes for the tag.
    std::uintptr_t tag = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&member);
    for (std::size_t i = 0; i < sizeof(member); ++i) tag = (tag ^ bytes[i]) * 1099511628211ull;
    return {static_cast<const void*>(object), tag};
  }

 private:
  struct Entry {
    HandlerKey key;
    Handler handler;
    ObjectId subscriber;  // zero: not bound to an engine object
    bool IsDead() const { return subscriber != ObjectId{} && !Object::Resolve(subscriber); }
  };
  using List = std::vector<Entry>;

  void Append(Entry entry) {
    handlers_ = Copy();
    handlers_->push_back(std::move(entry));
  }

  // On the list as it is now: an emission may have edited it meanwhile.
  void DropDead() const {
    const auto dead = [](const Entry& e) { return e.IsDead(); };
    if (!handlers_ || std::none_of(handlers_->begin(), handlers_->end(), dead)) return;
    auto kept = std::make_shared<List>();
    for (const Entry& e : *handlers_)
      if (!e.IsDead()) kept->push_back(e);
    handlers_ = std::move(kept);
  }

  std::shared_ptr<List> Copy() const {
    return handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
  }

  // Mutable: dropping dead subscribers during an emission changes nothing a caller can see.
  mutable std::shared_ptr<List> handlers_;
};

}  // namespace engine
