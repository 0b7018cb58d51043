#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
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
//
// The list is edited in place unless an emission is walking it (then the edit copies it), and a
// member handler is stored as its member pointer, so subscribing and unsubscribing in steady play
// (pooled objects coming and going) allocate nothing once the list has grown to its size.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(HandlerKey key, Handler handler) {
    Entry entry;
    entry.key = key;
    entry.handler = std::move(handler);
    Append(std::move(entry));
  }

  // Binds a member function; the key is (object, member) so Remove(obj, &T::Fn) matches it.
  template <typename T>
  void Add(T* object, void (T::*member)(Args...)) {
    Entry entry;
    entry.key = KeyOf(object, member);
    static_assert(sizeof(member) <= sizeof(entry.member), "a member pointer wider than its slot");
    std::memcpy(entry.member, &member, sizeof member);
    if constexpr (std::is_base_of_v<Object, T>) {
      entry.subscriber = static_cast<const Object*>(object)->Id();
      entry.call = [](const Entry& self, Args... args) {
        if (Object* alive = Object::Resolve(self.subscriber))
          (static_cast<T*>(alive)->*self.template Member<T>())(args...);
      };
    } else {
      entry.target = object;
      entry.call = [](const Entry& self, Args... args) {
        (static_cast<T*>(self.target)->*self.template Member<T>())(args...);
      };
    }
    Append(std::move(entry));
  }

  void Remove(HandlerKey key) {
    if (!handlers_) return;
    for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
      if (it->key == key) {
        const auto index = std::distance(it, handlers_->rend()) - 1;  // before a copy: `it` is the old list's
        List& list = Writable();
        list.erase(list.begin() + index);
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
      if (e.call) {
        e.call(e, args...);
      } else {
        e.handler(args...);
      }
    }
    snapshot.reset();  // so the list can be pruned in place
    if (anyDead) DropDead();
  }

  // Room for `count` handlers, so subscribers up to that many are added without growing the list.
  void Reserve(std::size_t count) { Writable().reserve(count); }

  // Keeps the list's storage unless an emission shares it, so handlers added again allocate nothing.
  void Clear() {
    if (handlers_ && handlers_.use_count() == 1) {
      handlers_->clear();
    } else {
      handlers_.reset();
    }
  }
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
    Handler handler;      // a free handler
    ObjectId subscriber;  // zero: not bound to an engine object
    // A member handler: calls the member kept in `member` on the subscriber (or `target`).
    void (*call)(const Entry&, Args...) = nullptr;
    void* target = nullptr;
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
    bool IsDead() const { return subscriber != ObjectId{} && !Object::Resolve(subscriber); }
    template <typename T>
    auto Member() const {
      void (T::*m)(Args...) = nullptr;
      std::memcpy(&m, member, sizeof m);
      return m;
    }
  };
  using List = std::vector<Entry>;

  void Append(Entry entry) { Writable().push_back(std::move(entry)); }

  // The list to edit: this one unless an emission (or a copied event) shares it.
  List& Writable() const {
    if (!handlers_) {
      handlers_ = std::make_shared<List>();
    } else if (handlers_.use_count() > 1) {
      handlers_ = std::make_shared<List>(*handlers_);
    }
    return *handlers_;
  }

  // On the list as it is now: an emission may have edited it meanwhile.
  void DropDead() const {
    const auto dead = [](const Entry& e) { return e.IsDead(); };
    if (!handlers_ || std::none_of(handlers_->begin(), handlers_->end(), dead)) return;
    std::erase_if(Writable(), dead);
  }

  // Mutable: dropping dead subscribers during an emission changes nothing a caller can see.
  mutable std::shared_ptr<List> handlers_;
};

}  // namespace engine
