/*
 * Loads the per-level item table from the SDK's stored text into memory.
 */
#include "game/gameplay/DataRemoteUser.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "sdk/VL_Data.h"

void DataRemoteUser::Awake() {
  Singleton<DataRemoteUser>::Awake();
  if (!_dataBuffLevel) GetDataTime();
}

void DataRemoteUser::GetDataTime() {
  _jsonDataBuffDragon = VelmoraSDK::VL_Data::GetStringData("DataBuffLevel").value_or("");
  // A parse error, a non-object and a failed conversion all reach the catch, so _dataBuffLevel
  // holds a value afterwards and Awake does not read again.
  try {
    engine::Json json = engine::JsonText::ParseOrThrow(_jsonDataBuffDragon);
    if (!json.is_object()) throw std::invalid_argument("not an object");
    _dataBuffLevel = json.get<::DataBuffLevel>();
  } catch (const std::exception& error) {
    engine::Log::Warningf("Error reading DataBuffLevel: {}", error.what());
    _dataBuffLevel = ::DataBuffLevel{};
  }
}
