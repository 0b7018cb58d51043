#pragma once
#include "engine/core/AsyncOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Scene;

// Scenes by build index. A scene is a builder that populates the freshly created scene (the
// content module registers prefab-backed builders).
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // Run when a load of the scene is asked for, before it is built (files read ahead meanwhile).
  using Prepare = std::function<void()>;

  static void RegisterScene(int buildIndex, std::string name, Builder builder, Prepare prepare = {});
  static bool HasScene(int buildIndex);

  // Single mode: completes on a later frame, destroys every object not marked to survive loads,
  // then builds the new scene. A second request before the first completes replaces it.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads now (start-up and tests).
  static void LoadScene(int buildIndex);

  static Scene* GetActiveScene();
  static Scene* PersistentScene();
};

}  // namespace engine
