/*
 * Particles live in one vector that Spawn fills, Simulate ages and Draw reads. Play starts a cycle
 * and emits its burst at once; Update then moves what flies, drops what has expired and adds what
 * the rate owes. Stop and the natural end both lead to Finish, which runs the stop action. Drawing
 * is separate from simulation: OnEnable registers a callback with the renderer, and it lasts until
 * OnDisable drops the handle.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// The spellings Deserialize accepts for "stopAction". The array size is written out, so a new
// StopAction needs both a row and a larger count.
constexpr std::array<EnumName<ParticleSystem::StopAction>, 3> kStopActions = {{
    {"None", ParticleSystem::StopAction::None},
    {"Disable", ParticleSystem::StopAction::Disable},
    {"Destroy", ParticleSystem::StopAction::Destroy},
}};

// Seeds count up from 1 in construction order, so two systems with equal settings still scatter
// differently, while a run that builds them in the same order repeats the same effects.
std::uint32_t NextSeed() {
  static std::uint32_t next = 1;
  return next++;
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(NextSeed()) {}

// Both ends are reachable: the generator's smallest value is 1, not 0, so the minimum is
// subtracted to map it to 0, and its largest value maps to 1.
float ParticleSystem::Random01() {
  return static_cast<float>(random_() - std::minstd_rand::min()) /
         static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

// Clearing finished_ re-arms the stop action for this run. The carry is reset too, so a fraction
// of a particle owed by an earlier cycle does not leak into this one.
void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  finished_ = false;
  cycleTime_ = 0.f;
  emitCarry_ = 0.f;
  Emit(settings_.burstCount);
}

// With particles still in flight Finish is left to Simulate, which calls it once the last one
// dies; otherwise the stop action runs inside this call.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) particles_.clear();
  if (particles_.empty()) Finish();
}

// The cap counts particles already flying, and the excess is dropped, not postponed: with 250
// alive and a maximum of 256, Emit(10) adds 6.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // A zero direction has no angle, so it is replaced by straight up.
  const Vector2 dir = settings_.direction.Normalized() == Vector2{} ? Vector2{0, 1} : settings_.direction.Normalized();
  const float base = std::atan2(dir.y, dir.x);
  // The random offset is centred on the direction: a spread of 90 gives -45 to +45 degrees, and
  // 360 covers the full circle.
  const float angle = base + (Random01() - 0.5f) * settings_.spreadAngle * Mathf::Deg2Rad;
  Particle p;
  p.position = settings_.worldSpace && transform() ? Vector2(transform()->Position()) : Vector2{};
  // Speed varies from half to all of the setting and lifetime from 80% to 120% of it, so a speed
  // of 2 gives 1 to 2. The lifetime floor keeps Draw's division by it away from zero.
  p.velocity = Vector2{std::cos(angle), std::sin(angle)} * settings_.speed * (0.5f + 0.5f * Random01());
  p.lifetime = std::max(settings_.lifetime * (0.8f + 0.4f * Random01()), 1e-3f);
  particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.f || (!emitting_ && particles_.empty())) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings_.gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before new ones are emitted, so their places count as free under
  // maxParticles in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    cycleTime_ += dt;
    // Only the part of the step inside the emission time earns particles. With duration 1, 0.9 s
    // already elapsed and dt 0.25, just 0.1 s counts, which at a rate of 20 is 2 particles. The
    // fraction left after the cast is carried on, so low rates still emit at high frame rates.
    emitCarry_ += settings_.rateOverTime * std::min(dt, std::max(settings_.duration - (cycleTime_ - dt), 0.f));
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
    if (cycleTime_ >= settings_.duration) {
      if (settings_.loop) {
        cycleTime_ = 0.f;
        Emit(settings_.burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) Finish();
}

// finished_ is set before the stop action, and the early return makes that action run at most once
// per Play.
void ParticleSystem::Finish() {
  if (finished_) return;
  finished_ = true;
  playing_ = false;
  emitting_ = false;
  switch (settings_.stopAction) {
    case StopAction::None: break;
    case StopAction::Disable:
      if (gameObject()) gameObject()->SetActive(false);
      break;
    case StopAction::Destroy: Object::Destroy(gameObject()); break;
  }
}

void ParticleSystem::OnEnable() {
  if (Engine::HasCurrent()) {
    Ref<ParticleSystem> self(this);
    source_ = Renderer::Get().AddScreenSource([self](Renderer& renderer) {
      if (ParticleSystem* ps = self.Get()) ps->Draw(renderer);
    });
  }
  if (settings_.playOnAwake) Play();
}

// Deactivation marks the run finished without going through Finish, so it does not trigger the
// stop action.
void ParticleSystem::OnDisable() {
  source_.reset();
  particles_.clear();
  playing_ = false;
  emitting_ = false;
  finished_ = true;
}

void ParticleSystem::Draw(Renderer& renderer) {
  if (particles_.empty() || !gameObject() || !renderer.DrawsThisFrame()) return;
  const Sprite& sprite = sprite_ ? sprite_ : Sprites::White();
  const int layer = gameObject()->Layer();
  const Transform* t = transform();
  for (Camera* camera : renderer.EnabledCameras()) {
    if (!camera->Sees(layer)) continue;
    DrawList& list = renderer.Submit(
        {Ref<Camera>(camera), SortingLayer::NameToValue(settings_.sortingLayer), settings_.sortingOrder});
    for (const Particle& p : particles_) {
      const float life = Mathf::Clamp01(p.age / p.lifetime);
      const float half = 0.5f * Mathf::LerpUnclamped(settings_.startSize, settings_.endSize, life);
      // Local particles are converted at draw time, so they follow the object. The size is added
      // after the conversion, so the object's scale does not change it.
      const Vector2 c = settings_.worldSpace ? p.position : Vector2(t->TransformPoint(p.position));
      auto at = [&](float dx, float dy) { return Vector2(camera->WorldToScreenPoint(Vector3{c.x + dx, c.y + dy, 0})); };
      list.AddQuad(sprite.GetTexture(), sprite.TextureRect(),
                   {at(-half, half), at(half, half), at(half, -half), at(-half, -half)},
                   Color::Lerp(settings_.startColor, settings_.endColor, life));
    }
  }
}

void ParticleSystem::Deserialize(const Json& fields, PrefabContext& context) {
  Settings& s = settings_;
  context.Read(fields, "duration", s.duration);
  context.Read(fields, "loop", s.loop);
  context.Read(fields, "playOnAwake", s.playOnAwake);
  context.Read(fields, "burstCount", s.burstCount);
  context.Read(fields, "rateOverTime", s.rateOverTime);
  context.Read(fields, "lifetime", s.lifetime);
  context.Read(fields, "speed", s.speed);
  context.Read(fields, "spreadAngle", s.spreadAngle);
  context.Read(fields, "direction", s.direction);
  context.Read(fields, "gravity", s.gravity);
  context.Read(fields, "startSize", s.startSize);
  context.Read(fields, "endSize", s.endSize);
  context.Read(fields, "startColor", s.startColor);
  context.Read(fields, "endColor", s.endColor);
  context.Read(fields, "worldSpace", s.worldSpace);
  context.Read(fields, "maxParticles", s.maxParticles);
  context.ReadEnum(fields, "stopAction", s.stopAction, std::span<const EnumName<StopAction>>(kStopActions));
  context.Read(fields, "sortingLayer", s.sortingLayer);
  context.Read(fields, "sortingOrder", s.sortingOrder);
  if (std::string name; context.Read(fields, "sprite", name)) sprite_ = name.empty() ? Sprite{} : Sprites::Get(name);
  // These limits apply to loaded fields only; values written through Main() are not clamped.
  s.duration = std::max(s.duration, 0.f);
  s.maxParticles = std::clamp(s.maxParticles, 0, 10000);
}

}  // namespace engine
