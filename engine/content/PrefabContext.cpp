/*
 * Turns the JSON values of component fields into C++ values, object references and assets, warning
 * about bad input instead of throwing. The header's templates pick a reader by the member's type
 * and call down into these functions. References go through Lookup to the virtual Find, which a
 * context for a running build overrides. The plain conversions warn about nothing themselves: they
 * answer nullopt, null or false, and the calling template reports the field.
 */
#include "engine/content/PrefabContext.h"

#include "engine/content/Prefab.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

PrefabContext::Target PrefabContext::Lookup(const Json& value) {
  if (value.is_null()) return {};
  if (!value.is_string() || !value.get_ref<const std::string&>().starts_with("@")) {
    Warn("expected a reference \"@id\", got " + value.dump());
    return {};
  }
  // "@12/3" splits into object "12" and component "3". "@12" has no slash, so the whole rest is
  // the object and the component id is empty; Resolve then picks by type if the target carries no
  // component.
  std::string_view text = std::string_view(value.get_ref<const std::string&>()).substr(1);
  std::size_t slash = text.find('/');
  std::string_view objectId = text.substr(0, slash);
  std::string_view componentId = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
  // The base Find returns an empty target, so a context that does not override it warns on each
  // non-null reference.
  Target target = Find(objectId, componentId);
  if (!target.object) Warn("reference " + value.get<std::string>() + " not found");
  return target;
}

void PrefabContext::WarnWrongType(const Json& value) const {
  Warn("reference " + value.dump() + " is not of the wanted type");
}

void PrefabContext::Warn(std::string_view message) const { Log::Warningf("{}: {}", Where(), message); }

std::shared_ptr<const Prefab> PrefabContext::LoadPrefab(const Json& value) {
  if (value.is_null()) return nullptr;
  if (!value.is_string() || !value.get_ref<const std::string&>().starts_with("prefab:")) {
    Warn("expected a prefab reference \"prefab:...\", got " + value.dump());
    return nullptr;
  }
  auto prefab = Resources::LoadPrefab(std::string_view(value.get_ref<const std::string&>()).substr(7));
  if (!prefab) Warn(value.get<std::string>() + " did not load");
  return prefab;
}

std::optional<Vector2> PrefabContext::ToVector2(const Json& value) {
  // Needs exactly two numbers; unlike ToVector3 there is no fallback to fill a gap.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
  return Vector2{value[0].get<float>(), value[1].get<float>()};
}

std::optional<Vector3> PrefabContext::ToVector3(const Json& value, Vector3 fallback) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) return std::nullopt;
  for (const auto& v : value)
    if (!v.is_number()) return std::nullopt;
  // Convert passes the member's current value as fallback, so [1, 2] read into (0, 0, 5) gives (1,
  // 2, 5).
  return Vector3{value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : fallback.z};
}

std::optional<Color> PrefabContext::ToColor(const Json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // The length is settled first: any other size leaves hex false, which skips the loop and keeps
    // text[0] below from being evaluated. The cast in the loop matters because isxdigit is
    // undefined for negative char values.
    bool hex = text.size() == 7 || text.size() == 9;
    for (std::size_t i = 1; hex && i < text.size(); ++i) hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!hex || text[0] != '#') return std::nullopt;
    return Color::FromHex(text.c_str());
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
  for (const auto& v : value)
    if (!v.is_number()) return std::nullopt;
  return Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
               value.size() == 4 ? value[3].get<float>() : 1.f};
}

void PrefabContext::WarnField(std::string_view key, const Json& value, std::string_view what) const {
  Warn("field '" + std::string(key) + "' " + std::string(what) + ": " + value.dump());
}

// The view points into the string held by `value`, so it must not outlive that JSON.
std::optional<std::string_view> PrefabContext::DataPath(const Json& value) const {
  if (!value.is_string() || !value.get_ref<const std::string&>().starts_with("data:")) {
    if (!value.is_null()) Warn("expected a data reference \"data:...\"");
    return std::nullopt;
  }
  return std::string_view(value.get_ref<const std::string&>()).substr(5);
}

const Json* PrefabContext::FieldOf(const Json& fields, std::string_view key) {
  // Fields that are not an object count as having no key, and Read then returns false silently. A
  // key that is present but null is different: it gives a pointer to a null value, which goes on
  // to conversion.
  if (!fields.is_object()) return nullptr;
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &*it;
}

bool PrefabContext::IsNull(const Json& value) { return value.is_null(); }
bool PrefabContext::IsArray(const Json& value) { return value.is_array(); }
// Goes by how the number is stored, so 3.0 is not an integer here and ToEnum refuses it, though
// FitsInteger would accept it.
bool PrefabContext::IsInteger(const Json& value) { return value.is_number_integer(); }

const std::string* PrefabContext::StringOf(const Json& value) {
  return value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
}

void PrefabContext::ForEachElement(const Json& array, const std::function<void(const Json&)>& each) {
  for (const auto& element : array) each(element);
}

template <typename T>
bool PrefabContext::ReadArithmetic(const Json& value, T& out) {
  bool ok = false;
  // bool is also an integral type, so it has to be tested first; otherwise it would go to
  // FitsInteger. As it stands, 1 is not read as true. `out` is written only after the check, which
  // keeps get<T>() from wrapping.
  if constexpr (std::is_same_v<T, bool>) ok = value.is_boolean();
  else if constexpr (std::is_integral_v<T>) ok = FitsInteger<T>(value);
  else ok = value.is_number() && FitsFloat<T>(value);
  if (ok) out = value.get<T>();
  return ok;
}

template <typename T>
bool FitsInteger(const Json& value) {
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // One past the largest value, as a power of two: 2^31 for int. A double holds that exactly
    // even for 64-bit types, where max() itself would round up, hence the strict `<` below.
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    return std::isfinite(v) && v == std::floor(v) && v < limit && (std::is_signed_v<T> ? v >= -limit : v >= 0.0);
  }
  // Must come before the signed case: is_number_integer is true for unsigned values too, and one
  // above the int64 maximum would turn negative when fetched as int64.
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  if (!value.is_number_integer()) return false;
  const auto v = value.get<std::int64_t>();
  // The sign is tested before the cast, since -1 as uint64 would become the largest value.
  if constexpr (std::is_signed_v<T>) return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
  else return v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
}

// Checks range, not precision: 0.1 passes and is rounded, while 1e39 is refused for float and
// accepted for double.
template <typename T>
bool FitsFloat(const Json& value) {
  if (!value.is_number_float()) return value.is_number();
  const double v = value.get<double>();
  return std::isfinite(v) && v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
         v <= static_cast<double>(std::numeric_limits<T>::max());
}

// The template bodies live in this source, so other sources can link only against the types
// instantiated here. A new arithmetic type needs its own entry.
#define ENGINE_INTEGER_READERS(T)            \
  template bool FitsInteger<T>(const Json&); \
  template bool PrefabContext::ReadArithmetic<T>(const Json&, T&);
// Lists the built-in types rather than aliases such as int64_t, which name one of them depending
// on the platform and would instantiate it twice.
ENGINE_INTEGER_READERS(char)
ENGINE_INTEGER_READERS(signed char)
ENGINE_INTEGER_READERS(unsigned char)
ENGINE_INTEGER_READERS(short)
ENGINE_INTEGER_READERS(unsigned short)
ENGINE_INTEGER_READERS(int)
ENGINE_INTEGER_READERS(unsigned)
ENGINE_INTEGER_READERS(long)
ENGINE_INTEGER_READERS(unsigned long)
ENGINE_INTEGER_READERS(long long)
ENGINE_INTEGER_READERS(unsigned long long)
#undef ENGINE_INTEGER_READERS
template bool FitsFloat<float>(const Json&);
template bool FitsFloat<double>(const Json&);
template bool PrefabContext::ReadArithmetic<bool>(const Json&, bool&);
template bool PrefabContext::ReadArithmetic<float>(const Json&, float&);
template bool PrefabContext::ReadArithmetic<double>(const Json&, double&);

}  // namespace engine
