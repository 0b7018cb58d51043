/*
 * Maps type names to the functions that create a component and fill it from JSON; unknown names
 * are tolerated by every lookup.
 */
#include "engine/content/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
struct Entry {
  ComponentRegistry::Factory factory;
  ComponentRegistry::Reader reader;
};
// Built on the first call, so registration works even during static initialisation. The
// transparent comparator allows lookups by string_view without building a string.
std::map<std::string, Entry, std::less<>>& Entries() {
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory, Reader reader) {
  // Registering a name again replaces both functions.
  Entries()[std::move(typeName)] = {std::move(factory), std::move(reader)};
}

bool ComponentRegistry::Has(std::string_view typeName) { return Entries().find(typeName) != Entries().end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  auto it = Entries().find(typeName);
  // An entry may lack a factory, which gives null like an unknown name.
  if (it == Entries().end() || !it->second.factory) return nullptr;
  return it->second.factory();
}

void ComponentRegistry::Read(std::string_view typeName, Component& component, const Json& fields,
                             PrefabContext& context) {
  auto it = Entries().find(typeName);
  if (it == Entries().end() || !it->second.reader) return;
  it->second.reader(component, fields, context);
}

}  // namespace engine
