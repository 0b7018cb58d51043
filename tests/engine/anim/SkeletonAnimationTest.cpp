/*
 * Plays skeleton animations on small test data and checks the track time, the child visual's
 * transform and the sprite it shows. Changes go in through the animation state, the skeleton or a
 * prefab, and a host step carries the resulting pose to the visual. The fixture registers blank
 * sprites under the names the tests compare, so sprite choice is checked by name and not by
 * pixels. The last test swaps in a counting visual through a static factory, which it has to clear
 * again.
 */
#include "tests/engine/anim/AnimTestData.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SpriteSkeletonVisual.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using anim_test::PrincessData;

namespace {

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  // The atlas is reached through static calls and may still hold names from an earlier test, so
  // Has keeps them from being added twice. Packing comes last, after the new images are in.
  void SetUp() override {
    Resources::SetRoot(std::filesystem::path(DC_TESTS_DIR) / "engine/anim/fixtures");
    for (const char* name :
         {"princess/idle", "princess/ice", "princess/happy", "cannon/small/0", "cannon/large/5", "cannon/large/5_shot"})
      if (!Sprites::Has(name)) Sprites::Atlas().Add(name, Image(4, 4));
    Sprites::Atlas().Pack();
  }

  SkeletonAnimation* Princess() {
    auto* go = GameObject::Create("princess");
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(PrincessData());
    return anim;
  }
  // Finds the child that carries the drawn sprite, or null if there is none. Renderer goes
  // straight through this result, so it may be used only where the visual exists.
  static Transform* Visual(Component* c) { return c->transform()->Find(SpriteSkeletonVisual::kChildName); }
  static SpriteRenderer* Renderer(Component* c) { return Visual(c)->gameObject()->GetComponent<SpriteRenderer>(); }

  TestHost host;
};

TEST_F(SkeletonAnimationTest, AdvancesOnScaledFrameTimeOnlyWhileActive) {
  SkeletonAnimation* anim = Princess();
  TrackEntry* idle = anim->GetAnimationState().SetAnimation(0, "Idle", true);
  // 15 steps of 1/60 s make 0.25 s of track time.
  host.Step(15, 1.f / 60.f);
  EXPECT_NEAR(idle->TrackTime(), 0.25f, 1e-4f);

  anim->gameObject()->SetActive(false);
  host.Step(30);
  anim->gameObject()->SetActive(true);
  EXPECT_NEAR(idle->TrackTime(), 0.25f, 1e-4f) << "nothing moves while inactive";

  Time::SetTimeScale(0.f);
  host.Step(30);
  EXPECT_NEAR(idle->TrackTime(), 0.25f, 1e-4f) << "the game's pause holds it";
  // Put back before the next part, or the steps below would add no time whatever the component's
  // own scale is.
  Time::SetTimeScale(1.f);

  anim->SetTimeScale(2.f);
  // 15 frames at double speed add 0.5 s to the 0.25 s already played.
  host.Step(15);
  EXPECT_NEAR(idle->TrackTime(), 0.75f, 1e-4f);
  // The component's scale returns to 1, so that the animation state's scale of 0 is the only thing
  // holding the track.
  anim->SetTimeScale(1.f);
  anim->GetAnimationState().SetTimeScale(0.f);
  host.Step(15);
  EXPECT_NEAR(idle->TrackTime(), 0.75f, 1e-4f) << "the chest waits closed at time scale 0";
}

TEST_F(SkeletonAnimationTest, MotionMovesTheChildVisualNotTheObject) {
  SkeletonAnimation* anim = Princess();
  anim->transform()->SetPosition(Vector3{3, 4, 0});
  anim->GetAnimationState().SetAnimation(0, "Idle", true);
  host.Advance(0.25f);  // a quarter of the bob: its top
  EXPECT_EQ(anim->transform()->Position(), (Vector3{3, 4, 0}));
  ASSERT_NE(Visual(anim), nullptr);
  // The bob shows up as a local offset of the child, while the owner keeps the position the game
  // gave it.
  EXPECT_NEAR(Visual(anim)->LocalPosition().y, 0.1f, 1e-3f);

  anim->GetAnimationState().SetAnimation(0, "Fall", false);
  host.Advance(0.125f);
  EXPECT_NEAR(Visual(anim)->LocalEulerAngles().z, 30.f, 0.5f);

  anim->GetAnimationState().SetAnimation(0, "Die", false);
  // Die does not loop, so after its end the track must hold the last faded value and not return to
  // the start.
  host.Advance(2.f);
  EXPECT_FLOAT_EQ(Renderer(anim)->GetColor().a, 0.f) << "a finished fade stays invisible";
}

TEST_F(SkeletonAnimationTest, SkinAndAnimationPickTheSprite) {
  SkeletonAnimation* anim = Princess();
  host.Step();
  EXPECT_EQ(Renderer(anim)->GetSprite().Name(), "princess/idle");
  anim->GetSkeleton().SetSkin("ice");
  // The slots are reset after the skin change, and the following step shows the new skin's sprite.
  anim->GetSkeleton().SetSlotsToSetupPose();
  host.Step();
  EXPECT_EQ(Renderer(anim)->GetSprite().Name(), "princess/ice");
  // Victory brings its own sprite, which wins over the one the ice skin shows at rest.
  anim->GetAnimationState().SetAnimation(0, "Victory", true);
  host.Step();
  EXPECT_EQ(Renderer(anim)->GetSprite().Name(), "princess/happy");

  // A failed lookup logs the name and leaves the current skin in place.
  anim->GetSkeleton().SetSkin("Chest9");
  EXPECT_TRUE(host.HasLog("Skin not found: Chest9"));
  EXPECT_EQ(anim->GetSkeleton().Skin(), "ice");
}

TEST_F(SkeletonAnimationTest, UnknownAnimationNameWarnsAndKeepsPlaying) {
  SkeletonAnimation* anim = Princess();
  anim->SetLoop(true);
  anim->SetAnimationName("Idle");
  // The second name is unknown, so the first stays the current animation.
  anim->SetAnimationName("Skill_Ice");
  EXPECT_TRUE(host.HasLog("Animation not found: Skill_Ice"));
  EXPECT_EQ(anim->AnimationName(), "Idle");
}

// Destroys the skeleton's object at once from a completion handler.
TEST_F(SkeletonAnimationTest, CompletionHandlerMayDestroyTheOwner) {
  SkeletonAnimation* anim = Princess();
  Ref<GameObject> owner = anim->gameObject();
  anim->GetAnimationState().SetAnimation(0, "Run", true);
  // Two tracks run the same looping animation, so the second can complete after the first one's
  // handler has already destroyed the owner. The state must survive losing its object in the
  // middle of an update, and the handler checks the Ref to avoid destroying it twice.
  anim->GetAnimationState().SetAnimation(1, "Run", true);
  anim->GetAnimationState().Complete.Add({nullptr, 7}, [owner](TrackEntry*) {
    if (owner) Object::DestroyImmediate(owner.Get());
  });
  host.Advance(0.5f);
  EXPECT_FALSE(owner);
}

TEST_F(SkeletonAnimationTest, PrefabReadsDataSkinAndStartingAnimation) {
  // The component types are registered before the prefab is used, so that the type name in the
  // JSON can be resolved.
  RegisterAnimComponents();
  auto prefab = Prefab::Parse(R"({
    "name": "Cannon",
    "components": [ { "type": "SkeletonAnimation", "fields": {
      "skeletonData": "test_cannon", "initialSkin": "L/L_5", "animationName": "Shot", "loop": true,
      "sortingOrder": 7 } } ]
  })");
  ASSERT_TRUE(prefab);
  auto* anim = Instantiate(*prefab)->GetComponent<SkeletonAnimation>();
  ASSERT_NE(anim, nullptr);
  // No step has run since Instantiate, so the animation, skin, sprite, sorting order and scale
  // must all be in place as soon as it returns.
  EXPECT_EQ(anim->AnimationName(), "Shot");
  EXPECT_TRUE(anim->GetAnimationState().GetCurrent(0)->Loop());
  EXPECT_EQ(anim->GetSkeleton().Skin(), "L/L_5");
  EXPECT_EQ(Renderer(anim)->GetSprite().Name(), "cannon/large/5_shot");
  EXPECT_EQ(Renderer(anim)->SortingOrder(), 7);
  EXPECT_EQ(Visual(anim)->LocalScale(), (Vector3{0.5f, 0.5f, 1})) << "the data's setup scale";

  // With another animation and the small skin, the shot sprite must give way to the small cannon's
  // own.
  anim->GetAnimationState().SetAnimation(0, "Transform", false);
  anim->GetSkeleton().SetSkin("S/S_0");
  host.Step();
  EXPECT_EQ(Renderer(anim)->GetSprite().Name(), "cannon/small/0");
}

TEST_F(SkeletonAnimationTest, MissingDataFileLogsAndEveryAnimationIsUnknown) {
  auto* go = GameObject::Create("x");
  auto* anim = go->AddComponent<SkeletonAnimation>();
  anim->SetSkeletonDataName("no_such_skeleton");
  EXPECT_TRUE(host.HasLog("anim/no_such_skeleton.json is missing"));
  // Without data there is no animation to find, so callers get null instead of a track entry. The
  // step after it checks that an empty skeleton can still be updated.
  EXPECT_EQ(anim->GetAnimationState().SetAnimation(0, "idle", true), nullptr);
  host.Step();
}

// A UI module's visual, counting what it is asked to show.
class CountingVisual : public SkeletonVisual {
 public:
  // Borrows the test's counter, since the graphic owns the visual and the test has no other handle
  // on it.
  explicit CountingVisual(int* applies) : applies_(applies) {}
  void Apply(const SkeletonPose&) override { ++*applies_; }
  void SetSorting(const std::string&, int) override {}
  void Release() override {}

 private:
  int* applies_;
};

TEST_F(SkeletonAnimationTest, GraphicUsesTheInstalledVisual) {
  int applies = 0;
  SkeletonGraphic::SetVisualFactory([&](SkeletonGraphic&) { return std::make_unique<CountingVisual>(&applies); });
  auto* go = GameObject::Create("ui");
  auto* graphic = go->AddComponent<SkeletonGraphic>();
  graphic->SetSkeletonData(PrincessData());
  host.Step(3);
  // At least one apply per step is required. More are allowed, because a pose may also be applied
  // outside the frame loop.
  EXPECT_GE(applies, 3);
  EXPECT_EQ(go->transform()->ChildCount(), 0);
  // The factory is static and captures a local by reference, so it must be cleared before this
  // test returns. Clearing it also sets up the fallback checked next.
  SkeletonGraphic::SetVisualFactory(nullptr);

  auto* plain = GameObject::Create("ui2")->AddComponent<SkeletonGraphic>();
  EXPECT_NE(Visual(plain), nullptr) << "without a factory it draws with a sprite";
}

}  // namespace
