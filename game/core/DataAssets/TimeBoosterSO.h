#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Sprite.h"

// The icon and name of one kind of timed-effect frame on the level HUD.
class TimeBoosterSO {
 public:
  TimeBoosterSO() = default;

  engine::Sprite IconSprite() const;
  const std::string& Name() const { return _name; }

  friend void from_json(const engine::Json& json, TimeBoosterSO& data);

 private:
  std::string _iconSprite;
  std::string _name;
};
