/*
 * Drives particle systems through a TestHost, which moves time by hand, and checks when they play,
 * finish and draw. MakeBurst builds a short one-shot burst, and the looping test sets up its own
 * emitter. The stop action is set after activation, so it must be read when the system finishes,
 * not when it starts.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

ParticleSystem* MakeBurst(int count, float lifetime, bool playOnAwake = true) {
  auto* go = GameObject::Create("burst");
  // The object stays inactive while the settings are written, so activation, which starts play on
  // awake, already sees the final values.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->Main().burstCount = count;
  ps->Main().lifetime = lifetime;
  ps->Main().duration = 0.1f;
  ps->Main().playOnAwake = playOnAwake;
  go->SetActive(true);
  return ps;
}

TEST(ParticleSystemTest, BurstPlaysOnActivationAndStopActionDestroysWhenAllDied) {
  TestHost host;
  ParticleSystem* ps = MakeBurst(12, 0.5f);
  ps->Main().stopAction = ParticleSystem::StopAction::Destroy;
  // The Ref outlives the object and tests false once it is destroyed, while ps itself would
  // dangle.
  Ref<GameObject> owner = ps->gameObject();
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 12);
  host.Advance(0.3f);
  EXPECT_TRUE(owner);
  EXPECT_TRUE(ps->IsPlaying()) << "still has particles in flight";
  // With 20% added, a lifetime of 0.5 s is at most 0.6 s, and 0.8 s have passed by now.
  host.Advance(0.5f);
  EXPECT_FALSE(owner) << "lifetimes vary by at most +20%";
}

TEST(ParticleSystemTest, StopActionsOnlyAfterAPlay) {
  TestHost host;
  ParticleSystem* idle = MakeBurst(5, 0.2f, false);
  idle->Main().stopAction = ParticleSystem::StopAction::Destroy;
  Ref<GameObject> idleOwner = idle->gameObject();
  host.Advance(1.f);
  EXPECT_TRUE(idleOwner) << "never played: nothing to finish";

  ParticleSystem* disabling = MakeBurst(5, 0.2f);
  disabling->Main().stopAction = ParticleSystem::StopAction::Disable;
  host.Advance(0.5f);
  EXPECT_FALSE(disabling->gameObject()->ActiveSelf());

  // Ten-second particles cannot die within one step, so only the clearing stop can finish this
  // system.
  ParticleSystem* stopped = MakeBurst(5, 10.f);
  stopped->Main().stopAction = ParticleSystem::StopAction::Destroy;
  Ref<GameObject> stoppedOwner = stopped->gameObject();
  stopped->Stop(true);
  EXPECT_FALSE(stopped->IsPlaying());
  host.Step();
  EXPECT_FALSE(stoppedOwner) << "stop and clear finishes at once";
}

TEST(ParticleSystemTest, LoopingEmissionRunsUntilStoppedThenDrains) {
  TestHost host;
  auto* go = GameObject::Create("trail");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->Main().loop = true;
  ps->Main().burstCount = 0;
  ps->Main().rateOverTime = 20.f;
  ps->Main().lifetime = 0.25f;
  ps->Play();
  host.Advance(1.f);
  // At 20 particles a second living about 0.25 s, roughly five are alive at once.
  EXPECT_GT(ps->ParticleCount(), 2);
  EXPECT_TRUE(ps->IsEmitting());
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_GT(ps->ParticleCount(), 0) << "what flies keeps flying";
  host.Advance(0.5f);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(ParticleSystemTest, ParticlesAreDrawnByCamerasThatSeeTheLayer) {
  TestHost host;
  Input::SetScreenSize({720, 1280});
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->transform()->SetPosition(Vector3{0, 0, -10});
  ParticleSystem* ps = MakeBurst(8, 5.f);
  host.Step();
  EXPECT_EQ(Renderer::Get().ScreenQuadsLastFrame(), 8);
  // An empty mask matches no layer, so the eight live particles yield no quads.
  cam->SetCullingMask(0);
  host.Step();
  EXPECT_EQ(Renderer::Get().ScreenQuadsLastFrame(), 0);
  Object::Destroy(ps->gameObject());
  host.Step();
}

}  // namespace
