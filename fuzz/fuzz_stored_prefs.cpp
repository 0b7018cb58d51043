// Stored preference values: the input is a profile, one "kind<TAB>key<TAB>value" line per key
// (kind i, f or s), put into the store as if an earlier launch (or anyone with the file) had
// written it. Then the game starts on it: LOAD, HOME and, for a level-1 profile, the level.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/prefs/PreferencesStore.h"
#include "fuzz/FuzzWorld.h"
#include "game/app/GameBootstrap.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/GetNetTime.h"
#include "sdk/VL_Singleton.h"

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

void Store(engine::PreferencesStore& store, std::string_view line) {
  const auto tab = line.find('\t');
  if (tab == std::string_view::npos || tab != 1) return;
  const auto second = line.find('\t', 2);
  if (second == std::string_view::npos) return;
  const std::string_view key = line.substr(2, second - 2);
  const std::string_view value = line.substr(second + 1);
  switch (line[0]) {
    case 'i': {
      int n = 0;
      if (ParseNumber(value, n)) store.SetInt(key, n);
      break;
    }
    case 'f': {
      float x = 0;
      if (ParseNumber(value, x)) store.SetFloat(key, x);
      break;
    }
    case 's': store.SetString(key, value); break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::TestHost& host = fuzzworld::Host();
  engine::StaticResets::RunAll();
  GetNetTime::Reset();

  auto store = engine::PreferencesStore::OpenInMemory();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at <= text.size();) {
    const auto end = std::min(text.find('\n', at), text.size());
    Store(*store, text.substr(at, end - at));
    at = end + 1;
  }
  engine::PreferencesStore::SetCurrent(std::move(store));

  static const bool written = [] {
    std::ofstream(fuzzworld::ScratchDir() / "services.json") << R"({"country_url": "", "time_url": ""})";
    return true;
  }();
  (void)written;
  InstallGame(fuzzworld::ScratchDir().string(), false);
  engine::SceneManager::LoadScene(static_cast<int>(Configs::SCENE_INDEX::LOAD));
  // Ten seconds of game time in long frames: the loading screen, HOME and into the level.
  host.Step(100, 0.1f);
  fuzzworld::EndInput();
  return 0;
}
