#pragma once
#include <string>
#include <vector>

namespace engine {

// Registers build index `buildIndex` as the scene file <assets>/<prefabPath>.json ("scenes/LOAD").
// The file is a prefab whose root stands for the scene: each child becomes a root of the loaded
// scene, built as one instance (ids resolve across them). A file that does not load leaves the
// scene empty, with an error. When its load is asked for, the file and `opensOnArrival` (prefabs the
// scene shows as it starts) are parsed ahead on the start-up pool.
void RegisterPrefabScene(int buildIndex, std::string name, std::string prefabPath,
                         std::vector<std::string> opensOnArrival = {});

}  // namespace engine
