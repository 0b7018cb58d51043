/*
 * Turns skeleton JSON into shared, read-only data and answers sprite, skin and animation lookups
 * on it. Load finds or reads the file, FromJson builds the object and ReadAnimation fills in each
 * animation. Bad input is logged or replaced by defaults, so callers get an object, possibly an
 * empty one, rather than null.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/content/JsonText.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The motion names are matched exactly, including lower case.
constexpr std::array<std::pair<std::string_view, SkeletonData::Motion>, 7> kMotions = {{
    {"none", SkeletonData::Motion::None},
    {"bob", SkeletonData::Motion::Bob},
    {"sway", SkeletonData::Motion::Sway},
    {"pulse", SkeletonData::Motion::Pulse},
    {"spin", SkeletonData::Motion::Spin},
    {"shake", SkeletonData::Motion::Shake},
    {"fade", SkeletonData::Motion::Fade},
}};

// A missing key gives the fallback silently; a value of the wrong type or one that is not finite
// gives it with a warning.
float Number(const Json& object, const char* key, float fallback, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<float>())) {
    Log::Warningf("{}: '{}' is not a number; using {}", where, key, fallback);
    return fallback;
  }
  return it->get<float>();
}

std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A malformed entry still yields an animation with its name and default values, so FromJson stores
// it and FindAnimation can find it.
SkeletonData::Animation ReadAnimation(const std::string& name, const Json& a, const std::string& source) {
  const std::string where = source + " animation '" + name + "'";
  SkeletonData::Animation anim;
  anim.name = name;
  if (!a.is_object()) {
    Log::Warningf("{}: expected an object", where);
    return anim;
  }
  anim.duration = Number(a, "duration", 1.f, where);
  if (anim.duration < 0.f) {
    Log::Warningf("{}: negative duration; using 0", where);
    anim.duration = 0.f;
  }
  const std::string motion = Text(a, "motion");
  // Leaving out the motion is valid and draws no warning; only an unrecognised name does. Text
  // also returns empty for a non-string value, which therefore counts as left out.
  bool known = motion.empty();
  for (const auto& [text, value] : kMotions)
    if (text == motion) {
      anim.motion = value;
      known = true;
    }
  if (!known) Log::Warningf("{}: unknown motion '{}'; it stands still", where, motion);
  // Spin and Fade scale a complete effect, so amplitude 1 means one full turn per run or a fade to
  // fully transparent. The other motions default to 0 and do not move until the file gives an
  // amplitude.
  const bool unitDefault = anim.motion == SkeletonData::Motion::Spin || anim.motion == SkeletonData::Motion::Fade;
  anim.amplitude = Number(a, "amplitude", unitDefault ? 1.f : 0.f, where);
  anim.cycles = Number(a, "cycles", anim.motion == SkeletonData::Motion::Shake ? 4.f : 1.f, where);
  anim.sprite = Text(a, "sprite");
  // Entries that are not strings are skipped, so SpriteFor falls through to the animation's common
  // sprite or the skin's own.
  if (auto it = a.find("sprites"); it != a.end() && it->is_object())
    for (const auto& [skin, sprite] : it->items())
      if (sprite.is_string()) anim.sprites[skin] = sprite.get<std::string>();
  if (auto it = a.find("color"); it != a.end()) anim.color = PrefabContext::ToColor(*it);
  return anim;
}

}  // namespace

// On return the default skin is either empty, when no skins are given or named, or present in
// skins_.
std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const Json& document, std::string source) {
  auto data = std::make_shared<SkeletonData>();
  data->source_ = std::move(source);
  if (!document.is_object()) {
    Log::Errorf("Skeleton data {}: expected an object", data->source_);
    return data;
  }
  if (auto it = document.find("scale"); it != document.end())
    if (auto v = PrefabContext::ToVector2(*it)) data->scale_ = *v;
  if (auto it = document.find("offset"); it != document.end())
    if (auto v = PrefabContext::ToVector2(*it)) data->offset_ = *v;
  // A skin whose sprite is not a string is kept with an empty name, so it can still be selected.
  if (auto it = document.find("skins"); it != document.end() && it->is_object())
    for (const auto& [skin, sprite] : it->items())
      data->skins_[skin] = sprite.is_string() ? sprite.get<std::string>() : std::string();
  data->defaultSkin_ = Text(document, "defaultSkin");
  // With no default named, the first skin in the container's order is used.
  if (data->defaultSkin_.empty() && !data->skins_.empty()) data->defaultSkin_ = data->skins_.begin()->first;
  if (!data->defaultSkin_.empty() && !data->HasSkin(data->defaultSkin_)) {
    Log::Warningf("Skeleton data {}: default skin '{}' is not among the skins", data->source_, data->defaultSkin_);
    // Adding the unknown default as an empty skin keeps HasSkin true for it.
    data->skins_[data->defaultSkin_] = "";
  }
  if (auto it = document.find("animations"); it != document.end() && it->is_object())
    for (const auto& [name, a] : it->items()) data->animations_[name] = ReadAnimation(name, a, data->source_);
  return data;
}

// The cache lasts as long as the resource generation. Clearing it only drops the cache's own
// references, so components keep the data they hold until they load again.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
  static std::uint64_t generation = 0;
  if (generation != Resources::Generation()) {
    cache.clear();
    generation = Resources::Generation();
  }
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const std::string path = "anim/" + std::string(name) + ".json";
  std::shared_ptr<const SkeletonData> data;
  if (auto text = Resources::ReadFile(path)) {
    std::string error;
    const auto document = JsonText::Parse(*text, &error);
    if (!document) Log::Errorf("Skeleton data {}: not valid JSON: {}", path, error);
    // Unparsable text is treated as an empty object, giving data with no skins or animations.
    data = FromJson(document.value_or(Json::object()), path);
  } else {
    Log::Errorf("Skeleton data {} is missing", path);
    data = FromJson(Json::object(), path);
  }
  // Failed loads are cached as well, so a missing file is read and logged once per generation, not
  // on every request.
  cache.emplace(std::string(name), data);
  return data;
}

// The pointer refers into this object, so the caller must keep the data alive while using it.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : &it->second;
}

bool SkeletonData::HasSkin(std::string_view name) const { return skins_.find(name) != skins_.end(); }

// The most specific name wins: the animation's sprite for this skin, then the animation's common
// sprite, then the skin's own. A per-skin entry is returned even when it is empty, whereas an
// empty common sprite is passed over.
const std::string& SkeletonData::SpriteFor(std::string_view skin, const Animation* animation) const {
  // Static, so the returned reference stays valid when nothing matches.
  static const std::string none;
  if (animation) {
    if (auto it = animation->sprites.find(skin); it != animation->sprites.end()) return it->second;
    if (!animation->sprite.empty()) return animation->sprite;
  }
  auto it = skins_.find(skin);
  return it == skins_.end() ? none : it->second;
}

}  // namespace engine
