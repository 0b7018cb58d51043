/*
 * Turns argv into an AppOptions through one table, kOptions, which pairs each option's name with a
 * reader. Parse finds the entry, takes the value from after '=' or from the next argument, and
 * hands it to the reader, whose false result becomes the error text. It stops at the first error;
 * a repeated option overwrites the earlier one.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
// The whole text must be one number that fits T: "12x", "+5" and an overflowing value all fail, as
// does "-1" for an unsigned T.
template <typename T>
bool ToNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Unset and empty both come back as "", so DefaultDataDir skips an empty variable too.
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
         "                   [--data-dir DIR] [--seed N] [--width W] [--height H] [--assets-dir DIR]\n"
         "                   [--verbose]\n";
}

namespace {
// One option: a flag, or a value read into `out` (false on a bad value).
struct OptionSpec {
  std::string_view name;
  bool takesValue;
  bool (*read)(AppOptions& out, std::string_view value);
};

// Member points to an AppOptions field and Min is the lowest value let through: --frames takes 1
// and up, so its default of -1 can't be typed.
template <auto Member, int Min>
bool ReadInt(AppOptions& out, std::string_view v) {
  return ToNumber(v, out.*Member) && out.*Member >= Min;
}
template <auto Member>
bool ReadText(AppOptions& out, std::string_view v) {
  if (v.empty()) return false;
  out.*Member = v;
  return true;
}
// Either dimension sets the shared flag, which stops StartPlatform from shrinking the window to
// the display.
bool ReadSize(int& target, bool& given, std::string_view v) {
  given = true;
  return ToNumber(v, target) && target >= 16;
}

constexpr OptionSpec kOptions[] = {
    {"--headless", false, [](AppOptions& o, std::string_view) { return o.headless = true; }},
    {"--launched-by-run", false, [](AppOptions& o, std::string_view) { return o.launchedByRun = true; }},
    {"--verbose", false, [](AppOptions& o, std::string_view) { return o.verbose = true; }},
    {"--help", false, [](AppOptions& o, std::string_view) { return o.help = true; }},
    {"-h", false, [](AppOptions& o, std::string_view) { return o.help = true; }},
    {"--frames", true, ReadInt<&AppOptions::frames, 1>},
    {"--start-scene", true, ReadInt<&AppOptions::startScene, 0>},
    {"--seed", true,
     [](AppOptions& o, std::string_view v) {
       std::uint32_t seed = 0;
       if (!ToNumber(v, seed)) return false;
       o.seed = seed;
       return true;
     }},
    {"--width", true, [](AppOptions& o, std::string_view v) { return ReadSize(o.width, o.sizeGiven, v); }},
    {"--height", true, [](AppOptions& o, std::string_view v) { return ReadSize(o.height, o.sizeGiven, v); }},
    {"--screenshot", true, ReadText<&AppOptions::screenshot>},
    {"--data-dir", true, ReadText<&AppOptions::dataDir>},
    {"--assets-dir", true, ReadText<&AppOptions::assetsDir>},
};
}  // namespace

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> inlineValue;
    // --data-dir=a=b splits at the first '=' into --data-dir and a=b. A single-dash -h=1 is not
    // split and ends up unknown.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const OptionSpec* option = nullptr;
    for (const OptionSpec& o : kOptions)
      if (o.name == arg) option = &o;
    // A flag given a value, such as --verbose=1, is reported as unknown too.
    if (!option || (inlineValue && !option->takesValue)) {
      error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
    std::string_view value;
    if (option->takesValue) {
      if (!inlineValue && i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      // ++i steps over the consumed argument, so it is not parsed as an option, even when it
      // starts with dashes.
      value = inlineValue ? *inlineValue : std::string_view(argv[++i]);
    }
    if (!option->read(out, value)) {
      error = std::string(arg) + ": bad value '" + std::string(value) + "'";
      return false;
    }
  }
  return true;
}

}  // namespace engine
