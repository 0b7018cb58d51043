/*
 * Turns call descriptions in JSON into handlers that can be invoked later. RegisterEntry fills one
 * table shared by the whole process, and both Bind and BindPassing go through ResolveCall, which
 * checks a call against that table and finds its component. The name is looked up only while
 * binding, so an operation has to be registered before the call naming it is bound. A finished
 * handler owns a copy of the invoker and needs neither the table nor the JSON again.
 */
#include "engine/ui/AuthoredCalls.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {
namespace {
// `find` and `invoke` belong together: `invoke` casts the component to the registered type without
// checking, so it may only get what `find` of the same entry returned.
struct Entry {
  std::function<Component*(GameObject&)> find;
  std::function<void(Component&, const Json&)> invoke;
  std::function<bool(const Json&)> accepts;
};

std::map<std::string, Entry, std::less<>>& Entries() {
  // Built on first use, so registrations made during static initialisation work in whatever order
  // they run. The transparent comparator lets a string_view be looked up without building a
  // string.
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}
}  // namespace

void AuthoredCalls::RegisterEntry(std::string name, Finder find, Invoker invoke, Accepts accepts) {
  // Registering a name again replaces its entry; handlers bound earlier keep the old invoker.
  Entries()[std::move(name)] = {std::move(find), std::move(invoke), std::move(accepts)};
}

bool AuthoredCalls::Has(std::string_view name) { return Entries().find(name) != Entries().end(); }

namespace {

// A null component marks a call that could not be resolved.
struct Resolved {
  Component* component = nullptr;
  std::function<void(Component&, const Json&)> invoke;
};

// The entry and target component of one call; `accepts` says whether its argument fits.
Resolved ResolveCall(const Json& call, PrefabContext& context, const Json& argument) {
  // The order matters: indexing a const Json by a key it lacks is undefined, so contains() has to
  // come first.
  if (!call.is_object() || !call.contains("call") || !call["call"].is_string()) {
    context.Warn("an authored call needs { \"target\": \"@id\", \"call\": \"Type.Method\" }, got " + call.dump());
    return {};
  }
  const std::string& name = call["call"].get_ref<const std::string&>();
  auto entry = Entries().find(name);
  if (entry == Entries().end()) {
    context.Warn("unknown authored call '" + name + "'");
    return {};
  }
  // Checked before the target, since it needs no component.
  if (!entry->second.accepts(argument)) {
    context.Warn("authored call '" + name + "' does not take the argument " + argument.dump());
    return {};
  }
  if (!call.contains("target")) {
    context.Warn("authored call '" + name + "' has no target");
    return {};
  }
  GameObject* target = context.Resolve<GameObject>(call["target"]);
  Component* component = target ? entry->second.find(*target) : nullptr;
  if (!component) {
    if (target) context.Warn("authored call '" + name + "': its target has no such component");
    return {};
  }
  return {component, entry->second.invoke};
}

}  // namespace

std::function<void()> AuthoredCalls::Bind(const Json& call, PrefabContext& context) {
  // Without "arg" this is a null value, which TakesNothing accepts and each Takes<V> refuses, so a
  // method with a parameter cannot be bound without one.
  const Json argument = call.is_object() && call.contains("arg") ? call["arg"] : Json();
  Resolved resolved = ResolveCall(call, context, argument);
  if (!resolved.component) return {};
  return [ref = Ref<Component>(resolved.component), invoke = std::move(resolved.invoke), argument] {
    if (Component* c = ref.Get()) invoke(*c, argument);
  };
}

std::function<void(const Json&)> AuthoredCalls::BindPassing(const Json& call, PrefabContext& context,
                                                            const Json& sample) {
  // Only the type of `sample` counts. It is checked here once, and the handler does not check the
  // arguments it gets later.
  Resolved resolved = ResolveCall(call, context, sample);
  if (!resolved.component) return {};
  return [ref = Ref<Component>(resolved.component), invoke = std::move(resolved.invoke)](const Json& argument) {
    if (Component* c = ref.Get()) invoke(*c, argument);
  };
}

void AuthoredCalls::ForEachCall(const Json& fields, std::string_view key, PrefabContext& context,
                                const std::function<void(const Json&)>& each) {
  if (!fields.is_object()) return;
  auto it = fields.find(key);
  // A missing field simply means no calls, so it gives no warning.
  if (it == fields.end()) return;
  if (!it->is_array()) {
    context.Warn("field '" + std::string(key) + "' should be an array of authored calls");
    return;
  }
  for (const Json& call : *it) each(call);
}

void AuthoredCalls::BindEvent(const Json& fields, std::string_view key, PrefabContext& context, Event<>& event,
                              const void* owner) {
  std::uintptr_t index = 0;
  ForEachCall(fields, key, context, [&](const Json& call) {
    // The index grows only for calls that were bound: if the second of three fails, the others get
    // 1 and 2.
    if (auto handler = Bind(call, context)) event.Add(HandlerKey{owner, ++index}, std::move(handler));
  });
}

bool AuthoredCalls::HasArgument(const Json& call) { return call.is_object() && call.contains("arg"); }

bool AuthoredCalls::TakesNothing(const Json& argument) { return argument.is_null(); }

template <typename V>
bool AuthoredCalls::Takes(const Json& argument) {
  // bool has to be tested first because it also counts as an integral type. A float parameter
  // takes 1 as well as 1.5, while an int parameter refuses 1.5 and even 1.0.
  if constexpr (std::is_same_v<V, bool>) return argument.is_boolean();
  else if constexpr (std::is_integral_v<V>) return argument.is_number_integer();
  else if constexpr (std::is_floating_point_v<V>) return argument.is_number();
  else return argument.is_string();
}

template <typename V>
V AuthoredCalls::ArgumentAs(const Json& argument) {
  return argument.get<V>();
}

template <typename V>
std::function<void(V)> AuthoredCalls::BindPassing(const Json& call, PrefabContext& context) {
  // V{} stands in for the value to come: for float it is 0.0, which fits float and double
  // operations but not int ones.
  auto passing = BindPassing(call, context, Json(V{}));
  if (!passing) return {};
  return [passing = std::move(passing)](V value) { passing(Json(value)); };
}

// The template bodies live in this source, so other sources can link only to the types listed
// below. A new type needs a line here and, unless it is a number or a string, a branch in Takes.
#define ENGINE_AUTHORED_ARGUMENT(V)                     \
  template bool AuthoredCalls::Takes<V>(const Json&);   \
  template V AuthoredCalls::ArgumentAs<V>(const Json&); \
  template std::function<void(V)> AuthoredCalls::BindPassing<V>(const Json&, PrefabContext&);
ENGINE_AUTHORED_ARGUMENT(bool)
ENGINE_AUTHORED_ARGUMENT(int)
ENGINE_AUTHORED_ARGUMENT(float)
ENGINE_AUTHORED_ARGUMENT(double)
ENGINE_AUTHORED_ARGUMENT(std::string)
#undef ENGINE_AUTHORED_ARGUMENT

}  // namespace engine
