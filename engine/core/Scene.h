#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: an ordered list of root objects. Index -1 is the scene that survives loads.
class Scene {
 public:
  // Room for the roots a busy level reaches (every bullet in flight is one), so play does not
  // grow the list mid-frame.
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) { roots_.reserve(256); }
  ~Scene();
  int BuildIndex() const { return buildIndex_; }
  const std::string& Name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
