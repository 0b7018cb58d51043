/*
 * Turns the packaged JSON key list into RemoteConfigData entries. FromJson checks the outer record
 * and gives none if its shape is wrong, while ReadEntry judges entries one by one, so a bad entry
 * costs only itself.
 */
#include "sdk/VL_RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

#include "engine/core/Log.h"

namespace VelmoraSDK {
namespace {

using Type = RemoteConfigData::DATA_TYPE;

// The order must match DATA_TYPE, since ReadType casts the index: "BOOLEAN" is found at 1 and
// becomes BOOLEAN.
constexpr std::array<std::string_view, 3> kTypeNames{"NUMBER", "BOOLEAN", "STRING"};

std::optional<Type> ReadType(const engine::Json& value) {
  // The number is not checked against the three types, so 7 passes through and no warning follows.
  if (value.is_number_integer()) return static_cast<Type>(value.get<std::int32_t>());
  if (!value.is_string()) return std::nullopt;
  for (std::size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == value.get_ref<const std::string&>()) return static_cast<Type>(i);
  return std::nullopt;
}

std::optional<RemoteConfigData> ReadEntry(const engine::Json& json, std::size_t index) {
  auto name = json.is_object() ? json.find("VariableName") : json.end();
  // The object test is repeated first so that name is never dereferenced for a non-object.
  if (!json.is_object() || name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    engine::Log::Warningf("remote key list: entry {} has no VariableName; dropped", index);
    return std::nullopt;
  }
  RemoteConfigData entry;
  entry.VariableName = name->get<std::string>();
  if (auto it = json.find("Type"); it != json.end()) {
    if (auto type = ReadType(*it)) entry.Type = *type;
    else
      engine::Log::Warningf("remote key list: '{}' has an unknown Type {}; read as NUMBER", entry.VariableName,
                            it->dump());
  }
  // A default that is not a string, such as a bare 5, leaves DefaultValue empty without a warning.
  if (auto it = json.find("DefaultValue"); it != json.end() && it->is_string())
    entry.DefaultValue = it->get<std::string>();
  return entry;
}

}  // namespace

std::optional<VL_RemoteConfig> VL_RemoteConfig::FromJson(const engine::Json& json) {
  if (!json.is_object()) return std::nullopt;
  auto type = json.find("type");
  if (type == json.end() || *type != "VL_RemoteConfig") return std::nullopt;
  auto data = json.find("_data");
  if (data == json.end() || !data->is_array()) return std::nullopt;
  std::vector<RemoteConfigData> entries;
  // Entries keep their document order, and repeated names are all kept.
  for (std::size_t i = 0; i < data->size(); ++i)
    if (auto entry = ReadEntry((*data)[i], i)) entries.push_back(std::move(*entry));
  return VL_RemoteConfig(std::move(entries));
}

}  // namespace VelmoraSDK
