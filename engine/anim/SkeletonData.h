#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The stand-in for skeletal animation data: named animations with authored durations, each a simple
// procedural motion of one sprite, and skins that pick the sprite. assets/anim/<name>.json:
//
//   {
//     "scale": [1, 1],              setup scale of the visual; default [1, 1]
//     "offset": [0, 0],             setup offset of the visual in the object's space; default [0, 0]
//     "defaultSkin": "default",     default: the first skin in name order
//     "skins": { "default": "dragon/head", "L/L_5": "cannon/large/5" },    skin -> sprite name
//     "animations": {
//       "idle": { "duration": 1.2, "motion": "bob", "amplitude": 0.05 },
//       "Shot": { "duration": 0.3, "motion": "pulse", "amplitude": 0.2, "cycles": 1,
//                 "sprite": "cannon/flash",                  every skin shows this sprite meanwhile
//                 "sprites": { "L/L_5": "cannon/large/5_shot" },   or per skin
//                 "color": "#FFE0E0" }                       tint while it plays
//     }
//   }
//
// Motions over one cycle, u = time / duration in 0..1 (a one-shot holds u = 1 once it ends):
//   "none"   nothing moves
//   "bob"    offset y = amplitude * sin(2 pi cycles u)                       (world units)
//   "sway"   rotation z = amplitude * sin(2 pi cycles u)                     (degrees)
//   "pulse"  scale = 1 + amplitude * (1 - cos(2 pi cycles u)) / 2
//   "spin"   rotation z = -360 * amplitude * u                               (turns, clockwise)
//   "shake"  offset x = amplitude * sin(2 pi cycles u) * (1 - u), cycles default 4
//   "fade"   alpha = 1 - amplitude * u, amplitude default 1 (a one-shot ends invisible)
// Defaults: duration 1, motion "none", amplitude 0 (1 for spin and fade), cycles 1 (4 for shake).
namespace engine {

class SkeletonData {
 public:
  enum class Motion { None, Bob, Sway, Pulse, Spin, Shake, Fade };

  struct Animation {
    std::string name;
    float duration = 1.f;
    Motion motion = Motion::None;
    float amplitude = 0.f;
    float cycles = 1.f;
    std::string sprite;                                       // every skin, when set
    std::map<std::string, std::string, std::less<>> sprites;  // per skin, over `sprite`
    std::optional<Color> color;
  };

  // Parses a document; problems are logged with `source` and skipped (never throws).
  static std::shared_ptr<const SkeletonData> FromJson(const Json& document, std::string source);
  // assets/anim/<name>.json through Resources, cached per name until the resources root changes.
  // An empty data set (no animations, no skins) with an error when missing or unreadable.
  static std::shared_ptr<const SkeletonData> Load(std::string_view name);

  const std::string& Source() const { return source_; }
  const Animation* FindAnimation(std::string_view name) const;
  bool HasSkin(std::string_view name) const;
  const std::string& DefaultSkin() const { return defaultSkin_; }
  // The sprite name a skin shows while `animation` (may be null) plays; "" when none is authored.
  const std::string& SpriteFor(std::string_view skin, const Animation* animation) const;
  Vector2 SetupScale() const { return scale_; }
  Vector2 SetupOffset() const { return offset_; }
  const std::map<std::string, Animation, std::less<>>& Animations() const { return animations_; }

 private:
  std::string source_;
  std::map<std::string, Animation, std::less<>> animations_;
  std::map<std::string, std::string, std::less<>> skins_;
  std::string defaultSkin_;
  Vector2 scale_{1, 1};
  Vector2 offset_{};
};

}  // namespace engine
