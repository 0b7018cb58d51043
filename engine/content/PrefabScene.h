#pragma once
#include <string>

namespace engine {

// Registers build index `buildIndex` as the scene file <assets>/<prefabPath>.json ("scenes/LOAD").
// The file is a prefab whose root stands for the scene: each child becomes a root of the loaded
// scene, built as one instance (ids resolve across them). A file that does not load leaves the
// scene empty, with an error.
void RegisterPrefabScene(int buildIndex, std::string name, std::string prefabPath);

}  // namespace engine
