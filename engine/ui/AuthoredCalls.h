#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Named operations that events authored in prefabs call, the way templates bind buttons:
//   "onClick": [ { "target": "@popup", "call": "Popup.OnClose" },
//                { "target": "@root", "call": "WinPopup.OnClickClaim", "arg": true } ]
// The name is whatever the operation was registered under; the target object's first component
// of the registered type (or a subclass) is called. An argument (bool, int, float or string) must
// match the operation's parameter. Calls that cannot be bound warn while the prefab is read and are
// left out; a bound call whose component is gone does nothing.
struct AuthoredCalls {
  template <typename T>
  static void Register(std::string name, void (T::*method)()) {
    RegisterEntry(
        std::move(name), [](GameObject& go) -> Component* { return go.GetComponent<T>(); },
        [method](Component& c, const Json&) { (static_cast<T&>(c).*method)(); }, &TakesNothing);
  }

  template <typename T, typename A>
  static void Register(std::string name, void (T::*method)(A)) {
    using V = std::remove_cvref_t<A>;
    RegisterEntry(
        std::move(name), [](GameObject& go) -> Component* { return go.GetComponent<T>(); },
        [method](Component& c, const Json& arg) { (static_cast<T&>(c).*method)(ArgumentAs<V>(arg)); }, &Takes<V>);
  }

  static bool Has(std::string_view name);
  // The handler of one authored call; empty (with a warning) when it cannot be bound.
  static std::function<void()> Bind(const Json& call, PrefabContext& context);
  // Adds every call of the array fields[key] to `event`, keyed by (owner, index).
  static void BindEvent(const Json& fields, std::string_view key, PrefabContext& context, Event<>& event,
                        const void* owner);
  // The same for an event with a value: a call without "arg" receives the value the event is raised
  // with (its operation must take that type); a call with one keeps its fixed argument.
  template <typename V>
  static void BindEvent(const Json& fields, std::string_view key, PrefabContext& context, Event<V>& event,
                        const void* owner) {
    std::uintptr_t index = 0;
    ForEachCall(fields, key, context, [&](const Json& call) {
      if (HasArgument(call)) {
        if (auto fixed = Bind(call, context)) event.Add(HandlerKey{owner, ++index}, [fixed](V) { fixed(); });
        return;
      }
      if (auto passing = BindPassing<V>(call, context)) event.Add(HandlerKey{owner, ++index}, std::move(passing));
    });
  }

 private:
  using Finder = std::function<Component*(GameObject&)>;
  using Invoker = std::function<void(Component&, const Json& argument)>;
  using Accepts = std::function<bool(const Json& argument)>;
  static void RegisterEntry(std::string name, Finder find, Invoker invoke, Accepts accepts);
  // Runs `each` on every call of the array fields[key]; warns when the field is not an array.
  static void ForEachCall(const Json& fields, std::string_view key, PrefabContext& context,
                          const std::function<void(const Json&)>& each);
  // A call that takes its argument when invoked; `sample` is a value of the type it will get.
  static std::function<void(const Json&)> BindPassing(const Json& call, PrefabContext& context, const Json& sample);

  // The typed side of arguments, defined in the source (for bool, int, float, double and std::string)
  // so this header needs only the declaration of Json.
  static bool HasArgument(const Json& call);
  static bool TakesNothing(const Json& argument);
  template <typename V>
  static bool Takes(const Json& argument);
  template <typename V>
  static V ArgumentAs(const Json& argument);
  template <typename V>
  static std::function<void(V)> BindPassing(const Json& call, PrefabContext& context);
};

}  // namespace engine
