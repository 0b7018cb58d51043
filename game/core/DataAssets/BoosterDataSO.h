/*
 * Describes a booster for sale as a plain record that from_json fills through friend access and
 * callers read through getters. The sprite is kept as a name and looked up on request.
 */
#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "game/core/Configs/Boosters.h"

// One booster as the get-more-boosters popup sells it.
class BoosterDataSO {
 public:
  BoosterDataSO() = default;

  Configs::TYPE_TOOL Type() const { return _type; }
  const std::string& BoosterName() const { return _boosterName; }
  int BoosterPrice() const { return _boosterPrice; }
  const std::string& BoosterDescription() const { return _boosterDescription; }
  engine::Sprite BoosterSprite() const;

  friend void from_json(const engine::Json& json, BoosterDataSO& data);

 private:
  // Stays SLIP when the JSON has no "Type".
  Configs::TYPE_TOOL _type = Configs::TYPE_TOOL::SLIP;
  std::string _boosterName;
  int _boosterPrice = 0;
  std::string _boosterDescription;
  std::string _boosterSprite;
};
