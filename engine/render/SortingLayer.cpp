/*
 * Turns sorting layer names into ranks and back, the rank being the name's index in kLayers, so
 * reordering that array changes the values as well.
 */
#include "engine/render/SortingLayer.h"

#include "engine/core/Log.h"

#include <array>
#include <mutex>
#include <set>
#include <string>

namespace engine {
namespace {
constexpr std::array<std::string_view, 2> kLayers = {"Default", "OverlayUI"};

void WarnOnce(std::string_view name) {
  // The lock covers lookup and insert together, so two threads meeting the same unknown name
  // cannot both log it.
  static std::mutex mutex;
  static std::set<std::string, std::less<>> warned;
  std::lock_guard lock(mutex);
  if (warned.count(name)) return;
  warned.emplace(name);
  Log::Warningf("Unknown sorting layer '{}', drawing it as Default", name);
}
}  // namespace

int SortingLayer::NameToValue(std::string_view name) {
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == name) return static_cast<int>(i);
  WarnOnce(name);
  return 0;
}

bool SortingLayer::IsKnown(std::string_view name) {
  for (auto l : kLayers)
    if (l == name) return true;
  return false;
}

std::string_view SortingLayer::ValueToName(int value) {
  if (value < 0 || value >= static_cast<int>(kLayers.size())) return {};
  return kLayers[static_cast<std::size_t>(value)];
}

}  // namespace engine
