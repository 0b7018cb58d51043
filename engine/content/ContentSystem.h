#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Prefab;

// The content module's per-engine state: which prefab built each instance (for cloning), which
// instances the loader owns, the hidden templates behind Resources::Load, and a lifetime token
// that async completions check so nothing calls back into a torn-down engine.
class ContentSystem final : public EngineSystem {
 public:
  std::weak_ptr<void> Lifetime() const { return alive_; }

  void RecordSource(const GameObject& root, std::shared_ptr<const Prefab> prefab);
  std::shared_ptr<const Prefab> SourceOf(const GameObject& root) const;

  void TrackLoaded(const GameObject& instance);
  // True (and forgotten) when the loader created it.
  bool ForgetLoaded(const GameObject& instance);

  // The inactive template instance of <root>/Resources/<path>.json, built on first use.
  GameObject* Template(std::string_view path);

  void OnObjectDestroyed(Object& object) override;

 private:
  static std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.slot} << 32) | id.generation; }
  GameObject& Holder();

  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::unordered_map<std::uint64_t, std::shared_ptr<const Prefab>> sources_;
  std::unordered_set<std::uint64_t> loaded_;
  std::map<std::string, Ref<GameObject>, std::less<>> templates_;
  Ref<GameObject> holder_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
