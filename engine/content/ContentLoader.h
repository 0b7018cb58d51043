#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Level templates by key. The catalogue is the assets folder's levels/ directory: every
// levels/<key>.json is the prefab of key <key> ("Level_01"). It is read once per asset root.
struct ContentLoader {
  using Callback = std::function<void(GameObject*)>;

  // Returns at once; on a later frame (through the main-thread queue) `done` gets the new instance,
  // or null with a warning when the key is unknown, the template does not build, or the given
  // parent is gone. Not called at all when the engine is torn down first.
  static void InstantiateAsync(std::string key, Callback done, Transform* parent = nullptr);
  // Destroys (at the end of the frame) an instance the loader created; false with a warning for
  // anything else, including a second release.
  static bool Release(GameObject* instance);
  static bool HasKey(std::string_view key);
  static const std::vector<std::string>& Keys();
};

}  // namespace engine
