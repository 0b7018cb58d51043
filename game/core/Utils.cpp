/*
 * Formats counter numbers, maps endless level numbers onto a finite set of templates, samples
 * curves and passes layer, haptic and heart grants on to the engine and the profile. FormatNumber
 * picks a unit and leaves the rounding to Scaled, while both map id methods go through TemplateId
 * and so agree on the level. Only AddFreeHeartTime writes to the player profile; Vibrate reads it
 * before it asks the device.
 */
#include "game/core/Utils.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Configs/Languages.h"
#include "game/core/Configs/Levels.h"
#include "game/core/GetNetTime.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/core/Vibration.h"

namespace {

std::uint64_t Pow10(int exponent) {
  std::uint64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

// num / 10^shift with at most `decimals` digits after the point, trailing zeros dropped, rounded
// half away from zero on the exact integer (as the custom numeric formats do) + suffix.
std::string Scaled(std::int64_t num, int shift, int decimals, const char* suffix) {
  // Worked case: 1,050,000 with shift 6 and decimals 2 has unit 10,000, so kept is 105; that
  // splits into "1" and fraction 5, padded back to "05", giving "1.05M".
  const bool negative = num < 0;
  // Negating in unsigned arithmetic keeps the lowest 64-bit value valid, where a signed negation
  // would overflow.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
  const std::uint64_t unit = Pow10(shift - decimals);
  std::uint64_t kept = magnitude / unit;
  if ((magnitude % unit) * 2 >= unit) ++kept;
  const std::uint64_t fractionBase = Pow10(decimals);
  std::string text = std::to_string(kept / fractionBase);
  std::uint64_t fraction = kept % fractionBase;
  int digits = decimals;
  // A zero fraction stays out of the loop and gets no point at all: 12,000 becomes "12K".
  while (digits > 0 && fraction % 10 == 0 && fraction != 0) {
    fraction /= 10;
    --digits;
  }
  if (fraction != 0) {
    std::string fractionText = std::to_string(fraction);
    text += "." + std::string(static_cast<std::size_t>(digits) - fractionText.size(), '0') + fractionText;
  }
  return (negative ? "-" : "") + text + suffix;
}

int TemplateId(int index) {
  if (index <= Configs::TOTAL_LEVEL) return index;
  // With 200 levels looping over 11..200 the loop length is 190: level 201 has r = 1 and gives 11,
  // while level 390 has r = 0 and must map to 200, not to the loop start.
  const int loopLength = Configs::TOTAL_LEVEL - Configs::LOOP_START;
  const int r = (index - Configs::TOTAL_LEVEL) % loopLength;
  return r == 0 ? Configs::TOTAL_LEVEL : r + Configs::LOOP_START;
}

// The engine reports no screen density; desktop windows count as the 160 dpi baseline.
constexpr float kScreenDpi = 160.f;
float ScreenDensity() { return kScreenDpi / 160.f; }

}  // namespace

std::string Utils::FormatNumber(std::int64_t num) {
  if (num > 999'999'999 || num < -999'999'999) return Scaled(num, 9, 3, "B");
  if (num > 999'999 || num < -999'999) return Scaled(num, 6, 2, "M");
  if ((num > 999 || num < -999) && num >= 10'000) return Scaled(num, 3, 1, "K");
  return std::to_string(num);
}

std::string Utils::IntToString(int number) {
  return number > 9 ? std::to_string(number) : "0" + std::to_string(number);
}

std::string Utils::GetMapId(int index) { return IntToString(TemplateId(index)); }

int Utils::GetIdMapInt(int index) { return TemplateId(index); }

int Utils::GetAmmoCapacity(Configs::BOX_SIZE size) {
  switch (size) {
    case Configs::BOX_SIZE::LARGE_10: return 10;
    case Configs::BOX_SIZE::MEDIUM_6: return 6;
    // Also the answer for a value outside the enum, so a box never has zero shots.
    default: return 4;
  }
}

bool Utils::IsOverUI() { return engine::EventSystem::IsPointerOverUI(); }

void Utils::SetLayer(engine::Transform* transform, int layer) {
  // Ends the call quietly for a missing transform, at the top or among the children.
  if (!transform) return;
  transform->gameObject()->SetLayer(layer);
  for (int i = 0; i < transform->ChildCount(); ++i) SetLayer(transform->GetChild(i), layer);
}

engine::Vector3 Utils::GetBezierPoint(const std::array<engine::Vector3, 3>& points, float t) {
  const float u = 1.f - t;
  return points[0] * (u * u) + points[1] * (2.f * u * t) + points[2] * (t * t);
}

std::vector<engine::Vector3> Utils::SmoothCorner(const std::array<engine::Vector3, 3>& points) {
  std::vector<engine::Vector3> out;
  out.reserve(20);
  float t = 0.f;
  for (int i = 0; i < 20; ++i) {
    // The step comes before the sample, so the start point is not in the result. The clamp keeps
    // summed rounding errors from passing the end point.
    t = std::clamp(t + 0.05f, 0.f, 1.f);
    out.push_back(GetBezierPoint(points, t));
  }
  return out;
}

// Halves go to the even number in the default rounding mode: 2.5 gives 2.
int Utils::ConvertPixelsToDp(float px) { return static_cast<int>(std::nearbyint(px / ScreenDensity())); }

int Utils::ConvertDpToPixel(float px) { return static_cast<int>(std::nearbyint(px * ScreenDensity())); }

std::string Utils::ToCountryCode(std::string_view language) {
  for (const auto& [name, code] : Configs::COUTRY_CODES)
    if (name == language) return std::string(code);
  return "NONE";
}

void Utils::AddFreeHeartTime(int hour) {
  UserData::Transaction grant;
  const std::optional<engine::DateTime> storedEnd = engine::DateTime::Parse(UserData::HeartTime());
  UserData::SetIsInfinityHeart(true);
  // The best time known now, never a wait for the network: the answer serves the next grants.
  const engine::DateTime now = GetNetTime::Now();
  if (!GetNetTime::IsKnown()) GetNetTime::Fetch();
  // An end already passed would swallow the grant: never extend from before now.
  const engine::DateTime base = storedEnd ? std::max(*storedEnd, now) : now;
  // Two hours on a stored end of 10:00:00, with now at 09:30:00, store 11:59:59.
  UserData::SetHeartTime(base.AddHours(hour).AddSeconds(-1).Format());
  // Goes out before the scope closes; reads made within it already see the new end.
  EventManager::EmitEvent(EventManager::EVENT_TYPE::HEART_CHANGE);
}

void Utils::Vibrate(int intensity) {
  if (!UserData::IsVibrate()) return;
  if (!Vibration::Vibrate(intensity)) engine::Log::Info("Devices not supported vibration");
}
