/*
 * Stores item templates as prefab paths and loads them on request, so reading the JSON loads no
 * prefab.
 */
#include "game/core/DataAssets/SpriteSO.h"

#include <string_view>

#include "engine/content/Resources.h"
#include "game/core/DataAssets/DataJson.h"

namespace {

constexpr std::string_view PREFAB_PREFIX = "prefab:";

// Authored as the prefab reference form "prefab:prefabs/Buffs/SlowBuff"; the bare path works too.
std::string PathOf(std::string reference) {
  // Drops the seven-character prefix and leaves "prefabs/Buffs/SlowBuff".
  if (reference.starts_with(PREFAB_PREFIX)) reference.erase(0, PREFAB_PREFIX.size());
  return reference;
}

}  // namespace

std::vector<std::shared_ptr<const engine::Prefab>> SpriteSO::Buff() const {
  std::vector<std::shared_ptr<const engine::Prefab>> templates;
  templates.reserve(_buff.size());
  // Failed loads stay in as null, keeping positions equal to item ids.
  for (int id = 0; id < BuffCount(); ++id) templates.push_back(GetBuff(id));
  return templates;
}

std::shared_ptr<const engine::Prefab> SpriteSO::GetBuff(int id) const {
  if (id < 0 || id >= BuffCount()) return nullptr;
  return engine::Resources::LoadPrefab(_buff[static_cast<std::size_t>(id)]);
}

void from_json(const engine::Json& json, SpriteSO& data) {
  std::vector<std::string> references;
  DataJson::Read(json, "_buff", references);
  // Runs after the read, so a wrong-kind "_buff" throws with the old list intact, while an absent
  // one empties it.
  data._buff.clear();
  for (auto& reference : references) data._buff.push_back(PathOf(std::move(reference)));
}
