#include "engine/ui/AuthoredCalls.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Ref.h"

#include <map>

namespace engine {
namespace {
struct Entry {
  std::function<Component*(GameObject&)> find;
  std::function<void(Component&, const Json&)> invoke;
  std::function<bool(const Json&)> accepts;
};

std::map<std::string, Entry, std::less<>>& Entries() {
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}
}  // namespace

void AuthoredCalls::RegisterEntry(std::string name, Finder find, Invoker invoke, Accepts accepts) {
  Entries()[std::move(name)] = {std::move(find), std::move(invoke), std::move(accepts)};
}

bool AuthoredCalls::Has(std::string_view name) { return Entries().find(name) != Entries().end(); }

namespace {

struct Resolved {
  Component* component = nullptr;
  std::function<void(Component&, const Json&)> invoke;
};

// The entry and target component of one call; `accepts` says whether its argument fits.
Resolved ResolveCall(const Json& call, PrefabContext& context, const Json& argument) {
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
  const Json argument = call.is_object() && call.contains("arg") ? call["arg"] : Json();
  Resolved resolved = ResolveCall(call, context, argument);
  if (!resolved.component) return {};
  return [ref = Ref<Component>(resolved.component), invoke = std::move(resolved.invoke), argument] {
    if (Component* c = ref.Get()) invoke(*c, argument);
  };
}

std::function<void(const Json&)> AuthoredCalls::BindPassing(const Json& call, PrefabContext& context,
                                                            const Json& sample) {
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
    if (auto handler = Bind(call, context)) event.Add(HandlerKey{owner, ++index}, std::move(handler));
  });
}

}  // namespace engine
