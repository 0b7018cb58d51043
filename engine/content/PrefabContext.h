#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <functional>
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

// A member with the field key it is read from; FIELD(member) makes one keyed by the member's own name.
template <typename T>
struct Field {
  std::string_view key;
  T& member;
};

// context.Read(fields, FIELD(_speed)) reads "_speed" into _speed. A key that is not the member's
// name is written out: context.Read(fields, "speed", speed_).
#define FIELD(member) \
  ::engine::Field<std::remove_reference_t<decltype((member))>> { ::engine::content_detail::FieldKey(#member), member }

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
  Ref<T> ResolveRef(const Json& value) {
    return Ref<T>(Resolve<T>(value));
  }
  // An array of references; entries that do not resolve are kept as none so indices line up.
  template <typename T>
  std::vector<Ref<T>> ResolveRefs(const Json& value);

  // "prefab:prefabs/AmmoBox"; null with a warning when it is not one or does not load.
  std::shared_ptr<const Prefab> LoadPrefab(const Json& value);
  // "data:BoxColorSO" -> Resources::LoadData<T>("BoxColorSO").
  template <typename T>
  std::shared_ptr<const T> LoadData(const Json& value);

  // Reads fields[key] into out when present: numbers, bool, string, Vector2/3, Color, enums by
  // number, Ref<T>, prefabs, data records, vectors of these, else the type's from_json. False when
  // absent or unreadable (with a warning); `out` is then untouched. In a vector, an unreadable
  // element stays default so indices line up.
  template <typename T>
  bool Read(const Json& fields, std::string_view key, T& out);
  template <typename T>
  bool Read(const Json& fields, Field<T> field) {
    return Read(fields, field.key, field.member);
  }
  // Enum by name from `names` or by number.
  template <typename E>
  bool ReadEnum(const Json& fields, std::string_view key, E& out,
                std::type_identity_t<std::span<const EnumName<E>>> names);
  template <typename E>
  bool ReadEnum(const Json& fields, Field<E> field, std::type_identity_t<std::span<const EnumName<E>>> names) {
    return ReadEnum(fields, field.key, field.member, names);
  }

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
  // "field 'key' <what>: <value>".
  void WarnField(std::string_view key, const Json& value, std::string_view what) const;
  // The path of "data:path"; none (with a warning unless null) for anything else.
  std::optional<std::string_view> DataPath(const Json& value) const;

  // The JSON walking the templates above need, kept in the source so this header needs only the
  // declaration of Json.
  static const Json* FieldOf(const Json& fields, std::string_view key);
  static bool IsNull(const Json& value);
  static bool IsArray(const Json& value);
  static bool IsInteger(const Json& value);
  static const std::string* StringOf(const Json& value);
  static void ForEachElement(const Json& array, const std::function<void(const Json&)>& each);
  // Booleans from true/false; integers when FitsInteger; floating point when FitsFloat. Defined for
  // bool and every integer and floating-point type.
  template <typename T>
  static bool ReadArithmetic(const Json& value, T& out);
};

// A whole JSON number that T holds exactly (no wrap: 4294967296 is not an int; 3.0 is 3). Defined
// for every integer type.
template <typename T>
bool FitsInteger(const Json& value);
// A finite number within T's range (an integer JSON number always is). Defined for float and double.
template <typename T>
bool FitsFloat(const Json& value);

namespace content_detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Element = T;
};
template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<const T>> : std::true_type {
  using Element = T;
};

// Refuses at compile time what is not a plain member name, so FIELD(a.b) cannot make up a key.
consteval std::string_view FieldKey(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) throw "FIELD takes a member name";
  for (char c : name)
    if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      throw "FIELD takes a member name";
  return name;
}

// Reads a type that none of the reader's own cases covers, through its from_json found by argument
// lookup, as nlohmann's get<T>() would; a throw is an unreadable value.
template <typename T>
bool ReadThroughFromJson(const Json& value, T& out) {
  try {
    T parsed{};
    from_json(value, parsed);
    out = std::move(parsed);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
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
  if (!IsArray(value)) {
    if (!IsNull(value)) Warn("expected an array of references");
    return out;
  }
  ForEachElement(value, [&](const Json& element) { out.push_back(ResolveRef<T>(element)); });
  return out;
}

template <typename T>
std::shared_ptr<const T> PrefabContext::LoadData(const Json& value) {
  std::optional<std::string_view> path = DataPath(value);
  if (!path) return nullptr;
  auto data = Resources::LoadData<T>(*path);
  if (!data) Warn("data record data:" + std::string(*path) + " did not load");
  return data;
}

template <typename T>
bool PrefabContext::Read(const Json& fields, std::string_view key, T& out) {
  const Json* value = FieldOf(fields, key);
  return value && Convert(*value, out, key);
}

template <typename E>
bool PrefabContext::ReadEnum(const Json& fields, std::string_view key, E& out,
                             std::type_identity_t<std::span<const EnumName<E>>> names) {
  const Json* value = FieldOf(fields, key);
  if (!value) return false;
  if (auto e = ToEnum<E>(*value, names)) {
    out = *e;
    return true;
  }
  WarnField(key, *value, "is not a known value");
  return false;
}

template <typename E>
std::optional<E> PrefabContext::ToEnum(const Json& value, std::type_identity_t<std::span<const EnumName<E>>> names) {
  // By number only a value one of the names stands for: a cast would make up a member.
  if (IsInteger(value)) {
    using U = std::underlying_type_t<E>;
    U number{};
    if (!ReadArithmetic(value, number)) return std::nullopt;
    for (const auto& n : names)
      if (static_cast<U>(n.value) == number) return n.value;
    return std::nullopt;
  }
  const std::string* text = StringOf(value);
  if (!text) return std::nullopt;
  for (const auto& n : names)
    if (n.name == *text) return n.value;
  return std::nullopt;
}

template <typename T>
bool PrefabContext::Convert(const Json& value, T& out, std::string_view key) {
  using namespace content_detail;
  bool ok = false;
  if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    if ((ok = ReadArithmetic(value, number))) out = static_cast<T>(number);
  } else if constexpr (std::is_arithmetic_v<T>) {
    ok = ReadArithmetic(value, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    const std::string* text = StringOf(value);
    if ((ok = text != nullptr)) out = *text;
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
    return out != nullptr || IsNull(value);
  } else if constexpr (IsShared<T>::value) {
    out = LoadData<typename IsShared<T>::Element>(value);
    return out != nullptr || IsNull(value);
  } else if constexpr (IsVector<T>::value) {
    if ((ok = IsArray(value))) {
      T items;
      ForEachElement(value, [&](const Json& element) {
        typename T::value_type item{};
        Convert(element, item, key);
        items.push_back(std::move(item));
      });
      out = std::move(items);
    }
  } else {
    ok = ReadThroughFromJson(value, out);
  }
  if (!ok) WarnField(key, value, "has the wrong type");
  return ok;
}

}  // namespace engine
