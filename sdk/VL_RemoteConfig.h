#pragma once
#include <optional>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "sdk/RemoteConfigData.h"

namespace VelmoraSDK {

// The packaged list of remote keys, in copy order (resource "RemoteConfig/RemoteConfigData").
class VL_RemoteConfig {
 public:
  VL_RemoteConfig() = default;
  explicit VL_RemoteConfig(std::vector<RemoteConfigData> data) : _data(std::move(data)) {}

  const std::vector<RemoteConfigData>& Data() const { return _data; }

  // {"type": "VL_RemoteConfig", "_data": [{"VariableName", "Type", "DefaultValue"}, ...]}; Type by
  // name or number. None when the document is another type of record; an entry without a name is
  // dropped with a warning.
  static std::optional<VL_RemoteConfig> FromJson(const engine::Json& json);

 private:
  std::vector<RemoteConfigData> _data;
};

}  // namespace VelmoraSDK
