/*
 * Builds the one headless host that the harnesses share and gives them helpers to cut up input,
 * keep scratch files and clean up. The host outlives each input, so a harness calls EndInput last,
 * or objects, handlers and preferences would leak into the next run.
 */
#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "game/app/GameBootstrap.h"
#include "game/app/GameComponents.h"
#include "game/core/Manager/EventManager.h"

namespace fuzzworld {

namespace {

void RemoveScratch() {
  std::error_code ec;
  std::filesystem::remove_all(ScratchDir(), ec);
}

std::unique_ptr<engine::TestHost> MakeHost() {
  auto host = std::make_unique<engine::TestHost>();
  // Millions of inputs each log a few lines: the terminal would be the bottleneck.
  engine::Log::SetTerminalLevel(engine::LogLevel::Error);
  engine::WebRequest::SetLoopbackOnly(true);
  engine::Resources::SetRoot(DC_ASSETS_DIR);
  RegisterAllComponents();
  return host;
}

}  // namespace

engine::TestHost& Host() {
  static std::unique_ptr<engine::TestHost> host = MakeHost();
  return *host;
}

std::vector<std::string> SplitTexts(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::vector<std::string> texts(count);
  std::size_t index = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    // With count 2, the input a, 0x1E, b, 0x1E, c gives a, then b, 0x1E, c as one text.
    if (c == '\x1e' && index + 1 < count) {
      ++index;
      continue;
    }
    texts[index].push_back(c);
  }
  return texts;
}

const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    // The process id keeps fuzzers running side by side out of each other's folder.
    auto path = std::filesystem::temp_directory_path() / ("dc_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit(RemoveScratch);
    return path;
  }();
  return dir;
}

void EndInput() {
  // Objects go first, while the handlers, services and store they may use still exist; the frame
  // runs before ClearLogs so its lines go too.
  Host().World().DestroyAll();
  Host().Step();
  Host().ClearLogs();
  EventManager::ClearAllHandlers();
  engine::Services::Reset();
  engine::PreferencesStore::ResetCurrent();
}

}  // namespace fuzzworld
