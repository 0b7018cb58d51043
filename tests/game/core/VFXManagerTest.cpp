/*
 * Runs the shipped effects manager in a test host and checks what its Show calls leave in the
 * scene. SetUp loads the assets and places a sound player before the manager, then keeps the
 * particle system that comes with the prefab, so that Spawned can tell created effects from it.
 * The tests call the manager and read back sprites, positions, the count of one-shot sounds or the
 * log, and they advance the host's clock to see effects end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Sprites.h"
#include "game/app/GameComponents.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/Manager/VFXManager.h"
#include "game/core/UserData.h"
#include "tests/support/FreshRunTest.h"

namespace {

using engine::ParticleSystem;

// The shipped manager prefab, with its shipped effect templates, beside a sound player.
class VFXManagerTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
    RegisterAllComponents();
    UserData::SetIsSound(true);

    auto sfx = engine::Prefab::Parse(R"({
      "name": "SFXManager",
      "components": [{"type": "SFXManager", "fields": {
        "_listSound": ["BUTTON_UI", "COIN", "POPUP_APPEAR", "MOVING", "GUN_APPEAR", "GUN_SHOOT", "EXPLODE"],
        "_soundAudio": "@sound"}}],
      "children": [{"name": "Sound", "id": "sound", "components": [{"type": "AudioSource"}]}]
    })");
    ASSERT_NE(sfx, nullptr);
    sound_ = engine::Instantiate(*sfx)->transform()->Find("Sound")->gameObject()->GetComponent<engine::AudioSource>();

    auto vfx = engine::Resources::LoadPrefab("prefabs/VFX/VFXManager");
    ASSERT_NE(vfx, nullptr);
    manager_ = engine::Instantiate(*vfx)->GetComponent<VFXManager>();
    ASSERT_TRUE(sound_ && manager_);
    // Looked up before a test calls the manager, so it is the prefab's own system; Spawned leaves
    // out this pointer.
    cloud_ = manager_->gameObject()->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(cloud_, nullptr);
  }

  // Effects the manager created (the scene's cloud is not one of them).
  std::vector<ParticleSystem*> Spawned() const {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* system : engine::FindObjectsOfType<ParticleSystem>())
      if (system != cloud_) out.push_back(system);
    return out;
  }

  engine::TestHost host_;
  engine::AudioSource* sound_ = nullptr;
  VFXManager* manager_ = nullptr;
  ParticleSystem* cloud_ = nullptr;
};

TEST_F(VFXManagerTest, NodeBurstTakesTheSpriteOfItsColourAndExplodes) {
  const struct {
    int color;
    const char* sprite;
  } cases[] = {{0, "fx/dot/yellow"}, {3, "fx/dot/blue"}, {7, "fx/dot/purple"}};
  for (const auto& c : cases) {
    // Counted afresh for each colour because the clock does not advance between cases, so earlier
    // one-shots may still be playing; the check is for one more, not for a total.
    const int sounds = sound_->PlayingOneShots();
    manager_->ShowDragonNodePop({1.f, 2.f, 0.f}, c.color);

    std::vector<ParticleSystem*> bursts = Spawned();
    ASSERT_EQ(bursts.size(), 1u) << c.color;
    EXPECT_EQ(bursts[0]->GetSprite(), engine::Sprites::Get(c.sprite)) << c.color;
    EXPECT_EQ(bursts[0]->transform()->Position(), (engine::Vector3{1.f, 2.f, 0.f}));
    EXPECT_GT(bursts[0]->ParticleCount(), 0) << "the burst is emitted where the effect stands";
    EXPECT_EQ(sound_->PlayingOneShots(), sounds + 1) << "EXPLODE for colour " << c.color;
    // Removed at once: no frame runs between cases, and a burst still present would make the next
    // count 2 instead of 1.
    engine::Object::DestroyImmediate(bursts[0]->gameObject());
  }
}

TEST_F(VFXManagerTest, AColourWithoutSpriteStillBurstsWithItsOwnSprite) {
  manager_->ShowDragonNodePop({}, 8);

  ASSERT_EQ(Spawned().size(), 1u);
  // Yellow is also the sprite of colour 0, but here it is expected because the template's sprite
  // is left alone while the unknown colour goes to the log.
  EXPECT_EQ(Spawned()[0]->GetSprite(), engine::Sprites::Get("fx/dot/yellow"));
  EXPECT_TRUE(host_.HasLog("no burst sprite for colour 8"));
}

TEST_F(VFXManagerTest, EveryEffectRemovesItselfWhenDone) {
  manager_->ShowDragonNodePop({0.f, 1.f, 0.f}, 2);
  manager_->ShowBoxImpact({1.f, 0.f, 0.f});
  manager_->ShowUserTouch({-1.f, 0.f, 0.f});
  ASSERT_EQ(Spawned().size(), 3u);
  // Reads the results by creation order: index 0 is the node burst, 1 the box impact and 2 the
  // user touch.
  EXPECT_EQ(Spawned()[1]->transform()->Position(), (engine::Vector3{1.f, 0.f, 0.f}));
  EXPECT_EQ(Spawned()[2]->transform()->Position(), (engine::Vector3{-1.f, 0.f, 0.f}));

  host_.Advance(1.f);
  EXPECT_TRUE(Spawned().empty());
}

TEST_F(VFXManagerTest, CloudDropPlaysTheSceneCloudInPlace) {
  const engine::Vector3 where = cloud_->transform()->Position();
  EXPECT_FALSE(cloud_->IsPlaying());

  manager_->ShowCloudDrop();
  EXPECT_TRUE(cloud_->IsPlaying());
  // Long enough for the cloud to play out; a count of 1 afterwards shows that it was neither
  // destroyed nor copied.
  host_.Advance(5.f);
  EXPECT_FALSE(cloud_->IsPlaying());
  ASSERT_EQ(engine::FindObjectsOfType<ParticleSystem>().size(), 1u) << "the cloud stays for the next sort";
  EXPECT_EQ(cloud_->transform()->Position(), where);
}

}  // namespace
