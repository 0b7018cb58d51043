#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Prefab;

template <typename E>
struct EnumName {
  std::string_view name;
  E value;
};

// What a component's Deserialize gets besides its fields: reference resolution inside the instance
// being built, asset loading and readers that never throw (a value of the wrong kind warns and
// keeps the member's default). References resolve only while the instance is being built.
class PrefabContext {
 public:
  virtual ~PrefabContext() = default;

  // "@id" or "@id/componentId" -> the object, its transform, or a component of type T on it.
  // JSON null is none without a warning; a missing target or another type warns and is none.
  template <typename T>
  T* Resolve(const Json& value);
  template <typename T>
  Ref<T> ResolveRef(const Json& value) { return Ref<T>(Resolve<T>(value)); }
  // An array of references; entries that do not resolve are kept as none so indices line up.
  template <typename T>
  std::vector<Ref<T>> ResolveRefs(const Json& value);

  // "prefab:prefabs/AmmoBox"; null with a warning when it is not one or does not load.
  std::shared_ptr<const Prefab> LoadPrefab(const Json& value);
  // "data:BoxColorSO" -> Resources::LoadData<T>("BoxColorSO").
  template <typename T>
  std::shared_ptr<const T> LoadData(const Json& value);

  // Reads fields[key] into out when present: numbers, bool, string, Vector2/3, Color, enums by
  // number, Ref<T>, prefabs, data records, vectors of these, else nlohmann's from_json. False when
  // absent or unreadable (with a warning); `out` is then untouched. In a vector, an unreadable
  // element stays default so indices line up.
  template <typename T>
  bool Read(const Json& fields, std::string_view key, T& out);
  // Enum by name from `names` or by number.
  template <typename E>
  bool ReadEnum(const Json& fields, std::string_view key, E& out, std::type_identity_t<std::span<const EnumName<E>>> names);

  // [x, y] or [x, y, z]: missing components come from `fallback`.
  static std::optional<Vector2> ToVector2(const Json& value);
  static std::optional<Vector3> ToVector3(const Json& value, Vector3 fallback = {});
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
  static std::optional<Color> ToColor(const Json& value);
  template <typename E>
  static std::optional<E> ToEnum(const Json& value, std::type_identity_t<std::span<const EnumName<E>>> names);

  // A warning prefixed with where it comes from (prefab, component, object).
  void Warn(std::string_view message) const;
  // The object whose component is being read; null outside a build.
  virtual GameObject* Owner() const { return nullptr; }

 protected:
  struct Target {
    GameObject* object = nullptr;
    Component* component = nullptr;
  };
  virtual Target Find(std::string_view /*objectId*/, std::string_view /*componentId*/) const { return {}; }
  virtual std::string Where() const { return "prefab"; }

 private:
  template <typename T>
  bool Convert(const Json& value, T& out, std::string_view key);
  Target Lookup(const Json& value);
  void WarnWrongType(const Json& value) const;
};

// A whole JSON number that T holds exactly (no wrap: 4294967296 is not an int; 3.0 is 3).
template <typename T>
bool FitsInteger(const Json& value) {
  if (value.is_number_float()) {
    const double v = value.get<double>();
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    return std::isfinite(v) && v == std::floor(v) && v < limit && (std::is_signed_v<T> ? v >= -limit : v >= 0.0);
  }
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  if (!value.is_number_integer()) return false;
  const auto v = value.get<std::int64_t>();
  if constexpr (std::is_signed_v<T>) return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
  else return v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
}

// A finite number within T's range (an integer JSON number always is).
template <typename T>
bool FitsFloat(const Json& value) {
  if (!value.is_number_float()) return value.is_number();
  const double v = value.get<double>();
  return std::isfinite(v) && v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
         v <= static_cast<double>(std::numeric_limits<T>::max());
}

namespace content_detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Element = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<const T>> : std::true_type {
  using Element = T;
};
}  // namespace content_detail

template <typename T>
T* PrefabContext::Resolve(const Json& value) {
  Target target = Lookup(value);
  if (!target.object) return nullptr;
  T* picked = nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    picked = target.object;
  } else {
    static_assert(std::is_base_of_v<Component, T>, "references resolve to a GameObject or a component");
    picked = target.component ? dynamic_cast<T*>(target.component) : target.object->GetComponent<T>();
  }
  if (!picked) WarnWrongType(value);
  return picked;
}

template <typename T>
std::vector<Ref<T>> PrefabContext::ResolveRefs(const Json& value) {
  std::vector<Ref<T>> out;
  if (!value.is_array()) {
    if (!value.is_null()) Warn("expected an array of references");
    return out;
  }
  for (const auto& element : value) out.push_back(ResolveRef<T>(element));
  return out;
}

template <typename T>
std::shared_ptr<const T> PrefabContext::LoadData(const Json& value) {
  if (!value.is_string() || !value.get_ref<const std::string&>().starts_with("data:")) {
    if (!value.is_null()) Warn("expected a data reference \"data:...\"");
    return nullptr;
  }
  auto data = Resources::LoadData<T>(std::string_view(value.get_ref<const std::string&>()).substr(5));
  if (!data) Warn("data record " + value.get<std::string>() + " did not load");
  return data;
}

template <typename T>
bool PrefabContext::Read(const Json& fields, std::string_view key, T& out) {
  if (!fields.is_object()) return false;
  auto it = fields.find(key);
  if (it == fields.end()) return false;
  return Convert(*it, out, key);
}

template <typename E>
bool PrefabContext::ReadEnum(const Json& fields, std::string_view key, E& out,
                             std::type_identity_t<std::span<const EnumName<E>>> names) {
  if (!fields.is_object()) return false;
  auto it = fields.find(key);
  if (it == fields.end()) return false;
  if (auto e = ToEnum<E>(*it, names)) {
    out = *e;
    return true;
  }
  Warn("field '" + std::string(key) + "' is not a known value: " + it->dump());
  return false;
}

template <typename E>
std::optional<E> PrefabContext::ToEnum(const Json& value, std::type_identity_t<std::span<const EnumName<E>>> names) {
  // By number only a value one of the names stands for: a cast would make up a member.
  if (value.is_number_integer()) {
    using U = std::underlying_type_t<E>;
    if (!FitsInteger<U>(value)) return std::nullopt;
    for (const auto& n : names)
      if (static_cast<U>(n.value) == value.get<U>()) return n.value;
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  for (const auto& n : names)
    if (n.name == value.get_ref<const std::string&>()) return n.value;
  return std::nullopt;
}

template <typename T>
bool PrefabContext::Convert(const Json& value, T& out, std::string_view key) {
  using namespace content_detail;
  bool ok = false;
  if constexpr (std::is_same_v<T, bool>) {
    if ((ok = value.is_boolean())) out = value.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if ((ok = FitsInteger<std::underlying_type_t<T>>(value))) out = static_cast<T>(value.get<std::underlying_type_t<T>>());
  } else if constexpr (std::is_integral_v<T>) {
    if ((ok = FitsInteger<T>(value))) out = value.get<T>();
  } else if constexpr (std::is_arithmetic_v<T>) {
    if ((ok = value.is_number() && FitsFloat<T>(value))) out = value.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if ((ok = value.is_string())) out = value.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vector2>) {
    if (auto v = ToVector2(value); (ok = v.has_value())) out = *v;
  } else if constexpr (std::is_same_v<T, Vector3>) {
    if (auto v = ToVector3(value, out); (ok = v.has_value())) out = *v;
  } else if constexpr (std::is_same_v<T, Color>) {
    if (auto v = ToColor(value); (ok = v.has_value())) out = *v;
  } else if constexpr (IsRef<T>::value) {
    out = ResolveRef<typename IsRef<T>::Element>(value);
    return true;
  } else if constexpr (std::is_same_v<T, std::shared_ptr<const Prefab>>) {
    out = LoadPrefab(value);
    return out != nullptr || value.is_null();
  } else if constexpr (IsShared<T>::value) {
    out = LoadData<typename IsShared<T>::Element>(value);
    return out != nullptr || value.is_null();
  } else if constexpr (IsVector<T>::value) {
    if ((ok = value.is_array())) {
      T items;
      for (const auto& element : value) {
        typename T::value_type item{};
        Convert(element, item, key);
        items.push_back(std::move(item));
      }
      out = std::move(items);
    }
  } else {
    try {
      T parsed = value.get<T>();
      out = std::move(parsed);
      ok = true;
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (!ok) Warn("field '" + std::string(key) + "' has the wrong type: " + value.dump());
  return ok;
}

}  // namespace engine
