#pragma once
#include <array>
#include <string_view>

#include "engine/core/Layers.h"

namespace testsupport {

// Layer names for engine tests, which have no game to install them; index 2 keeps the one
// default raycasts leave out. Forgotten again when the object goes.
class TestLayers {
 public:
  TestLayers() { engine::Layers::SetNames(kNames); }
  ~TestLayers() { engine::Layers::SetNames({}); }
  TestLayers(const TestLayers&) = delete;
  TestLayers& operator=(const TestLayers&) = delete;

 private:
  static constexpr std::array<std::string_view, 10> kNames{
      "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "AmmoBox", "Path", "DragonNode", "CannonSlot"};
};

}  // namespace testsupport
