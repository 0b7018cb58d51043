/*
 * Reads the HUD rectangles from a JSON file and accepts them all or not at all. Load reads the
 * text, parses it and passes the document to ReadRects, which reports the first problem as a
 * string. That string, empty on success, decides between returning the list and logging one error.
 */
#include "game/ui/HudSafeArea.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"

namespace {

// Rectangles beyond this are nonsense on a phone canvas; refusing them keeps a bad file from
// reaching the validator's loops.
constexpr float kMaxCoordinate = 100000.f;
// A list of exactly 256 entries still passes; one more refuses the whole file.
constexpr std::size_t kMaxRects = 256;

// Checks the value as a double before narrowing it, so a huge number is refused rather than
// converted. Negative coordinates pass, and `out` is untouched on failure.
bool ReadCoordinate(const engine::Json& rect, const char* key, float& out) {
  const auto it = rect.find(key);
  if (it == rect.end() || !it->is_number()) return false;
  const double value = it->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > kMaxCoordinate) return false;
  out = static_cast<float>(value);
  return true;
}

// Why the document is not a safe area; empty when `rects` was filled.
std::string ReadRects(const engine::Json& doc, std::vector<HudRect>& rects) {
  if (!doc.is_object()) return "not a JSON object";
  // A missing width or height becomes a null value, which compares unequal to the reference and is
  // refused like a wrong one.
  const auto canvas = doc.find("canvas");
  if (canvas == doc.end() || !canvas->is_object() ||
      canvas->value("width", engine::Json()) != HudSafeArea::kCanvasWidth ||
      canvas->value("height", engine::Json()) != HudSafeArea::kCanvasHeight)
    return "its canvas is not the 720x1280 reference";
  const auto list = doc.find("rects");
  if (list == doc.end() || !list->is_array()) return "no \"rects\" list";
  if (list->size() > kMaxRects) return "too many rectangles";
  for (const engine::Json& entry : *list) {
    if (!entry.is_object()) return "a rectangle is not an object";
    HudRect rect;
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string()) return "a rectangle has no name";
    rect.name = name->get<std::string>();
    if (!ReadCoordinate(entry, "x", rect.x) || !ReadCoordinate(entry, "y", rect.y) ||
        !ReadCoordinate(entry, "width", rect.width) || !ReadCoordinate(entry, "height", rect.height))
      return "rectangle \"" + rect.name + "\" has a missing or out-of-range coordinate";
    // Zero sizes are allowed; only negative ones are refused.
    if (rect.width < 0.f || rect.height < 0.f) return "rectangle \"" + rect.name + "\" has a negative size";
    rects.push_back(std::move(rect));
  }
  return {};
}

}  // namespace

std::vector<HudRect> HudSafeArea::Load(const std::string& path) {
  std::string error;
  const auto text = engine::OutsideFile::Read(path, error);
  if (!text) {
    engine::Log::Errorf("HUD safe area {} is unreadable ({})", path, error);
    return {};
  }
  const auto doc = engine::JsonText::Parse(*text, &error);
  std::vector<HudRect> rects;
  // On a parse failure this is skipped and the parser's message stays in `error`.
  if (doc) error = ReadRects(*doc, rects);
  if (!error.empty()) {
    engine::Log::Errorf("HUD safe area {} is malformed ({})", path, error);
    // Returns a fresh empty list, because `rects` may already hold the entries read before the bad
    // one.
    return {};
  }
  return rects;
}
