#include "engine/content/PrefabContext.h"

#include "engine/content/Prefab.h"
#include "engine/core/Log.h"

#include <cctype>

namespace engine {

PrefabContext::Target PrefabContext::Lookup(const Json& value) {
  if (value.is_null()) return {};
  if (!value.is_string() || !value.get_ref<const std::string&>().starts_with("@")) {
    Warn("expected a reference \"@id\", got " + value.dump());
    return {};
  }
  std::string_view text = std::string_view(value.get_ref<const std::string&>()).substr(1);
  std::size_t slash = text.find('/');
  std::string_view objectId = text.substr(0, slash);
  std::string_view componentId = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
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
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
  return Vector2{value[0].get<float>(), value[1].get<float>()};
}

std::optional<Vector3> PrefabContext::ToVector3(const Json& value, Vector3 fallback) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) return std::nullopt;
  for (const auto& v : value)
    if (!v.is_number()) return std::nullopt;
  return Vector3{value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : fallback.z};
}

std::optional<Color> PrefabContext::ToColor(const Json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    bool hex = text.size() == 7 || text.size() == 9;
    for (std::size_t i = 1; hex && i < text.size(); ++i) hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!hex || text[0] != '#') return std::nullopt;
    return Color::FromHex(text.c_str());
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
  for (const auto& v : value)
    if (!v.is_number()) return std::nullopt;
  return Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value.size() == 4 ? value[3].get<float>() : 1.f};
}

}  // namespace engine
