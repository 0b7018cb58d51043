/*
 * Makes a prefab file loadable as a scene by giving SceneManager two callbacks, one that builds
 * the scene and one that parses its files ahead. Both own copies of the paths, because they run
 * after this call has returned.
 */
#include "engine/content/PrefabScene.h"

#include "engine/content/Prefab.h"
#include "engine/content/PrefabBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

void RegisterPrefabScene(int buildIndex, std::string name, std::string prefabPath,
                         std::vector<std::string> opensOnArrival) {
  SceneManager::RegisterScene(
      buildIndex, std::move(name),
      [path = prefabPath](Scene&) {
        auto prefab = Resources::LoadPrefab(path);
        if (!prefab) {
          Log::Errorf("Scene file '{}' did not load; the scene is empty", path);
          return;
        }
        BuildOptions options;
        options.childrenAsRoots = true;
        PrefabBuilder::Build(*prefab, options);
      },
      // Parsed on other threads between the request and the frame that builds it.
      [path = prefabPath, arrival = std::move(opensOnArrival)] {
        // Only a head start: LoadPrefab reads the file itself if no parsed result is waiting under
        // this path.
        Resources::PreparsePrefab(path);
        for (const std::string& prefab : arrival) Resources::PreparsePrefab(prefab);
      });
}

}  // namespace engine
