#pragma once
#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Declared only: the few sources that walk JSON include <nlohmann/json.hpp> themselves.
using Json = nlohmann::json;
class PrefabContext;

// Maps a component's type name in prefab JSON to a factory and the reader of its authored fields.
// Registration is explicit (each module has a Register...Components() called at start-up), because
// static registrars in static libraries are dropped by the linker.
struct ComponentRegistry {
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Reader = std::function<void(Component&, const Json& fields, PrefabContext& context)>;

  static void Register(std::string typeName, Factory factory, Reader reader);

  // T is default-constructible; if it has `void Deserialize(const Json&, PrefabContext&)` that reads
  // its fields (absent members keep their defaults).
  template <typename T>
  static void Register(std::string typeName) {
    Register(
        std::move(typeName), [] { return std::make_unique<T>(); },
        [](Component& c, const Json& fields, PrefabContext& ctx) {
          if constexpr (requires(T & t) { t.Deserialize(fields, ctx); }) static_cast<T&>(c).Deserialize(fields, ctx);
        });
  }

  static bool Has(std::string_view typeName);
  static std::unique_ptr<Component> Create(std::string_view typeName);
  static void Read(std::string_view typeName, Component& component, const Json& fields, PrefabContext& context);
};

}  // namespace engine
