#include "engine/app/AppOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
template <typename T>
bool ToNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

std::string AppOptions::DefaultDataDir() {
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/dragoncrawl";
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/dragoncrawl";
  return {};
}

std::string AppOptions::Usage() {
  return "usage: dragoncrawl [--headless] [--frames N] [--screenshot FILE.png] [--start-scene N]\n"
         "                   [--data-dir DIR] [--seed N] [--width W] [--height H] [--assets-dir DIR]\n";
}

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool inlineValue = false;
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    auto next = [&](std::string_view& v) {
      if (inlineValue) {
        v = value;
        return true;
      }
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    auto number = [&](auto& target, auto min) {
      std::string_view v;
      if (!next(v)) return false;
      if (!ToNumber(v, target) || target < min) {
        error = std::string(arg) + ": bad value '" + std::string(v) + "'";
        return false;
      }
      return true;
    };
    auto text = [&](std::string& target) {
      std::string_view v;
      if (!next(v)) return false;
      if (v.empty()) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      target = v;
      return true;
    };
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--launched-by-run") {
      out.launchedByRun = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--frames") {
      if (!number(out.frames, 1)) return false;
    } else if (arg == "--start-scene") {
      if (!number(out.startScene, 0)) return false;
    } else if (arg == "--seed") {
      std::uint32_t seed = 0;
      if (!number(seed, 0u)) return false;
      out.seed = seed;
    } else if (arg == "--width") {
      if (!number(out.width, 16)) return false;
      out.sizeGiven = true;
    } else if (arg == "--height") {
      if (!number(out.height, 16)) return false;
      out.sizeGiven = true;
    } else if (arg == "--screenshot") {
      if (!text(out.screenshot)) return false;
    } else if (arg == "--data-dir") {
      if (!text(out.dataDir)) return false;
    } else if (arg == "--assets-dir") {
      if (!text(out.assetsDir)) return false;
    } else {
      error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  return true;
}

}  // namespace engine
