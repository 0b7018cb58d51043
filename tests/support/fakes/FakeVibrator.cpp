/*
 * Logs every vibrator call and answers each with the one works_ flag, so a call that fails is
 * logged too.
 */
#include "tests/support/fakes/FakeVibrator.h"

#include <fmt/format.h>

namespace engine {

bool FakeVibrator::HasVibrator() const {
  calls_.Record("HasVibrator");
  return works_;
}

bool FakeVibrator::Vibrate(std::int64_t milliseconds) {
  calls_.Record("Vibrate", {fmt::format("{}", milliseconds)});
  return works_;
}

bool FakeVibrator::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  std::vector<std::string> args;
  for (auto ms : pattern) args.push_back(fmt::format("{}", ms));
  args.push_back(fmt::format("repeat={}", repeat));
  // Logged under its own name; {100, 200} with repeat -1 gives 100, 200, repeat=-1.
  calls_.Record("VibratePattern", std::move(args));
  return works_;
}

bool FakeVibrator::Vibrate() {
  calls_.Record("Vibrate");
  return works_;
}

bool FakeVibrator::Cancel() {
  calls_.Record("Cancel");
  return works_;
}

}  // namespace engine
