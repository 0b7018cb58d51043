#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"

// The item icon templates shown on dragon nodes, indexed by item id.
class SpriteSO {
 public:
  SpriteSO() = default;

  // Every template, loaded on call; an entry that does not load is null.
  std::vector<std::shared_ptr<const engine::Prefab>> Buff() const;
  // Null outside the list or when the template does not load.
  std::shared_ptr<const engine::Prefab> GetBuff(int id) const;
  int BuffCount() const { return static_cast<int>(_buff.size()); }

  friend void from_json(const engine::Json& json, SpriteSO& data);

 private:
  std::vector<std::string> _buff;  // prefab paths under the assets folder
};
