#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

// Small sprites emitted from the object's position: a burst when played, optionally a rate over
// the emission time, each flying at `speed` in a cone and falling with `gravity`, its size and
// colour going from start to end over its life. Simulated on scaled time in Update; drawn through
// the renderer by every camera that sees the object's layer. Its own random stream, so effects
// never change the game's random sequence.
class ParticleSystem final : public Component {
 public:
  enum class StopAction { None, Disable, Destroy };

  struct Settings {
    float duration = 1.f;       // seconds of emission per cycle
    bool loop = false;          // emission restarts after each cycle until Stop
    bool playOnAwake = true;    // plays whenever the object becomes active
    int burstCount = 10;        // emitted at the start of each cycle
    float rateOverTime = 0.f;   // per second while emitting
    float lifetime = 1.f;       // seconds
    float speed = 2.f;          // world units per second
    float spreadAngle = 360.f;  // degrees of the cone around `direction`
    Vector2 direction{0, 1};
    float gravity = 0.f;     // world units per second squared, downwards
    float startSize = 0.2f;  // world units
    float endSize = 0.f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.f);
    bool worldSpace = true;  // false: particles move with the object
    int maxParticles = 256;
    StopAction stopAction = StopAction::None;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
  };

  ParticleSystem();

  Settings& Main() { return settings_; }
  const Settings& Main() const { return settings_; }

  // Starts a new cycle (its burst now); clears nothing that is still flying.
  void Play();
  // Stops emitting; with `clear`, also removes the particles in flight.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // True from Play until Stop, or, when emission ends by itself, until its last particle died.
  // The stop action runs once emission has ended and the last particle died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  // The particle sprite; none draws a solid square.
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  const Sprite& GetSprite() const { return sprite_; }
  void SetStartColor(Color color) { settings_.startColor = color; }

  // Fields: every Settings member by name ("stopAction": "None" | "Disable" | "Destroy",
  // "direction" [x, y], colours as "#RRGGBB[AA]"), "sprite" (atlas name).
  void Deserialize(const Json& fields, PrefabContext& context);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vector2 position;  // world, or local to the object when not worldSpace
    Vector2 velocity;
    float age = 0.f;
    float lifetime = 1.f;
  };

  void Simulate(float dt);
  void Spawn();
  void Finish();
  void Draw(Renderer& renderer);
  float Random01();

  Settings settings_;
  Sprite sprite_;
  std::vector<Particle> particles_;
  float cycleTime_ = 0.f;
  float emitCarry_ = 0.f;
  bool playing_ = false;
  bool emitting_ = false;
  bool finished_ = true;  // the stop action has run for the last Play (or nothing played)
  std::minstd_rand random_;
  Renderer::ScreenSourceHandle source_;
};

}  // namespace engine
