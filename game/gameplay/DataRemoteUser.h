#pragma once
#include <optional>
#include <string>

#include "game/core/DataBuffLevel.h"
#include "game/core/Singleton.h"

// Keeps the parsed per-level item table, re-read when the loading screen ends and after every
// remote fetch.
class DataRemoteUser : public Singleton<DataRemoteUser> {
 public:
  // Reads "DataBuffLevel"; an empty or unreadable text gives an empty table.
  void GetDataTime();

  const std::string& JsonDataBuffDragon() const { return _jsonDataBuffDragon; }
  void SetJsonDataBuffDragon(std::string json) { _jsonDataBuffDragon = std::move(json); }
  // None until the first read.
  const std::optional<::DataBuffLevel>& DataBuffLevel() const { return _dataBuffLevel; }
  void SetDataBuffLevel(std::optional<::DataBuffLevel> table) { _dataBuffLevel = std::move(table); }

  // Registers like the base and reads the table once when none was read yet, so a scene entered
  // after the loading screen still has it.
  void Awake() override;

 private:
  std::string _jsonDataBuffDragon;
  std::optional<::DataBuffLevel> _dataBuffLevel;
};
