/*
 * Checks how a cannon slot takes an ammo box, turns it into a cannon, claims dragon nodes of its
 * colour and shoots them one by one. AssignBox occupies the slot, ActiveCannon starts the
 * transformation, and once the ammo text appears the first shot follows after 0.05 s and the
 * others at 0.375 s intervals. A claim lowers the queue space at once, while the ammo drops with
 * the shot, so the two differ by the claims still waiting. Tests mostly place nodes first and step
 * a frame before they load the cannon.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "engine/ui/UIImage.h"
#include "game/core/Configs/Gameplay.h"
#include "tests/game/gameplay/fixtures/CannonLevelFixture.h"

namespace {

using cannon_test::CannonLevelTest;
using Color = Configs::COLOR;
using Size = Configs::BOX_SIZE;

class CannonSlotTest : public CannonLevelTest {
 protected:
  // Steps until every node has been shot at (its projectile assigned) or `seconds` passed; the
  // time of each node's shot after `from`, in node order, -1 for nodes never shot.
  std::vector<float> ShotTimes(const std::vector<DragonNode*>& nodes, float from, float seconds,
                               const std::function<void(int shots)>& afterShot = nullptr) {
    // A node that is never shot keeps -1, which no expected time comes near, so the result of
    // StepUntil needs no check.
    std::vector<float> times(nodes.size(), -1.f);
    int shots = 0;
    StepUntil(
        [&] {
          for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Projectile() is empty again after the hit, so it has to be polled in each frame, and
            // the first sighting is the one that counts.
            if (times[i] >= 0.f || !nodes[i]->Projectile()) continue;
            // This is the time of the frame in which the shot was seen, up to one frame after it
            // was due.
            times[i] = Now() - from;
            ++shots;
            // Runs in the frame of the shot, when the pause after it has already begun.
            if (afterShot) afterShot(shots);
          }
          return shots == static_cast<int>(nodes.size());
        },
        seconds);
    return times;
  }

  // Allows one frame of lateness plus a little for rounding.
  static void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(actual[i], expected[i], DT + 1e-4f) << "shot " << i + 1;
  }
};

TEST_F(CannonSlotTest, FourShotCannonFiresAfterTheFirstShotPauseThenEveryReloadAndDies) {
  BuildLevel(1);
  std::vector<DragonNode*> nodes;
  for (int i = 0; i < 4; ++i) nodes.push_back(Node(-1.5f + static_cast<float>(i), Color::YELLOW));
  // Gives the new nodes a frame to be noticed as in range.
  host_.Step(1, DT);
  CannonSlot* slot = Slot(0);
  AmmoBox* box = MakeBox(Size::SMALL_4, Color::YELLOW);

  slot->AssignBox(box);
  EXPECT_EQ(slot->AmmoBox(), box);
  EXPECT_FALSE(slot->IsActive());
  // Four nodes of the right colour are in range, yet the space is still 4: claims wait until the
  // cannon is ready.
  EXPECT_EQ(slot->TargetQueueSpace(), 4);
  EXPECT_FALSE(CannonShown(slot));
  const float arrived = Now();
  slot->ActiveCannon();
  EXPECT_TRUE(CannonShown(slot));
  ASSERT_TRUE(StepUntil([&] { return AmmoText(slot).has_value(); }, 2.f));
  const float ready = Now();
  EXPECT_EQ(AmmoText(slot), "x4");
  // "Transform" at 1.65 times its authored 0.66 s.
  EXPECT_NEAR(ready - arrived, 0.4f, DT + 1e-4f);

  // The k-th shot, counted from 0, is due at 0.05 + k * 0.375 s after ready; the last at 0.05 +
  // 1.125 = 1.175 s.
  ExpectTimes(ShotTimes(nodes, ready, 3.f), {0.05f, 0.425f, 0.8f, 1.175f});
  // The last shot frees the slot at once, so a new box may claim it while the old cannon is still
  // to be seen.
  EXPECT_EQ(slot->AmmoBox(), nullptr);
  EXPECT_FALSE(slot->IsActive());
  EXPECT_EQ(slot->ColorId(), -1);
  EXPECT_EQ(AmmoText(slot), std::nullopt);
  EXPECT_EQ(controller_->GetEmptySlot(), slot);
  EXPECT_TRUE(CannonShown(slot)) << "\"Die\" still plays";
  host_.Advance(0.4f, DT);
  EXPECT_FALSE(CannonShown(slot));
}

TEST_F(CannonSlotTest, ASlotReleasedBeforeItsCannonIsReadyNeverStartsFiring) {
  BuildLevel(1);
  DragonNode* node = Node(-1.5f, Color::YELLOW);
  host_.Step(1, DT);
  CannonSlot* slot = Slot(0);
  slot->AssignBox(MakeBox(Size::SMALL_4, Color::YELLOW));
  slot->SetEnabled(false);  // the level let go of the slot while the box was on its way
  slot->ActiveCannon();     // the box arrives all the same and the transformation plays
  // Ample time: an enabled cannon is ready after 0.4 s and shoots 0.05 s later.
  host_.Advance(2.f, DT);
  EXPECT_EQ(node->Projectile(), nullptr);
  EXPECT_EQ(AmmoText(slot), std::nullopt);
}

struct FireFasterCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Sends the event before the box is loaded, so that even the first pause starts with the item
  // on.
  bool onBeforeReady;
  std::map<int, bool> afterShot;  // fire-faster switched after that many shots
  // Times of the four shots in seconds after ready.
  std::vector<float> expected;
};

// Found by GoogleTest, which then prints the case's name in a failure and not the raw bytes of the
// struct.
void PrintTo(const FireFasterCase& c, std::ostream* os) { *os << c.name; }

class FireFasterTest : public CannonSlotTest, public ::testing::WithParamInterface<FireFasterCase> {};

// A pause takes its length when it starts: 0.25 s with the item, 0.375 s without. The 0.05 s
// before the first shot stays the same either way.
TEST_P(FireFasterTest, ShortensOnlyThePausesThatStartWhileItIsOn) {
  const FireFasterCase& c = GetParam();
  BuildLevel(1);
  std::vector<DragonNode*> nodes;
  for (int i = 0; i < 4; ++i) nodes.push_back(Node(-1.5f + static_cast<float>(i), Color::RED));
  host_.Step(1, DT);
  if (c.onBeforeReady) EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_FIRED_FASTER, true);
  ASSERT_TRUE(MakeReady(Slot(0), MakeBox(Size::SMALL_4, Color::RED)));
  const auto times = ShotTimes(nodes, Now(), 3.f, [&](int shots) {
    if (auto it = c.afterShot.find(shots); it != c.afterShot.end())
      EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_FIRED_FASTER, it->second);
  });
  ExpectTimes(times, c.expected);
}

// In the last case the item goes off at the second shot, at 0.30 s. The pause that began there
// keeps its 0.25 s and ends at 0.55 s; the next one lasts 0.375 s and ends at 0.925 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, FireFasterTest,
    ::testing::Values(FireFasterCase{"OnFromTheStart", true, {}, {0.05f, 0.30f, 0.55f, 0.80f}},
                      // The pause that began before the item keeps its 0.375 s.
                      FireFasterCase{"OnAfterTheFirstShot", false, {{1, true}}, {0.05f, 0.425f, 0.675f, 0.925f}},
                      FireFasterCase{"OffAfterTheSecondShot", true, {{2, false}}, {0.05f, 0.30f, 0.55f, 0.925f}}),
    [](const ::testing::TestParamInfo<FireFasterCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(CannonSlotTest, QueueSpaceFollowsClaimsShotsAndReleases) {
  BuildLevel(1);
  DragonNode* first = Node(-1.f, Color::GREEN);
  DragonNode* second = Node(0.f, Color::GREEN);
  host_.Step(1, DT);
  CannonSlot* slot = Slot(0);
  ASSERT_TRUE(MakeReady(slot, MakeBox(Size::MEDIUM_6, Color::GREEN)));
  EXPECT_TRUE(first->IsMarked());
  EXPECT_TRUE(second->IsMarked());
  // Six shots less two claims.
  EXPECT_EQ(slot->TargetQueueSpace(), 4);
  EXPECT_TRUE(slot->IsActive());

  ASSERT_TRUE(StepUntil([&] { return first->Projectile() != nullptr; }, 0.2f));
  // The shot takes one from the ammo but leaves the space at 4, since it was already counted when
  // the node was claimed.
  EXPECT_EQ(AmmoText(slot), "x5");
  // The second is claimed but waits for the reload: leaving gives its shot back.
  MoveOutOfRange(second);
  host_.Step(1, DT);
  EXPECT_FALSE(second->IsMarked());
  EXPECT_EQ(slot->TargetQueueSpace(), 5);
  EXPECT_TRUE(slot->IsActive());
  // The first has a bullet in flight: it keeps its claim out of the box and is still hit.
  MoveOutOfRange(first);
  host_.Step(1, DT);
  EXPECT_TRUE(first->IsMarked());
  EXPECT_EQ(slot->TargetQueueSpace(), 5);
  // The hit clears both mark and projectile. The long limit costs nothing, as the wait ends with
  // the hit.
  EXPECT_TRUE(StepUntil([&] { return !first->IsMarked() && !first->Projectile(); }, 20.f));

  // ammo - space = claims still waiting: 5 - 5 = 0, so a new node is claimed and shot.
  DragonNode* third = Node(1.f, Color::GREEN);
  host_.Step(1, DT);
  EXPECT_TRUE(third->IsMarked());
  EXPECT_EQ(slot->TargetQueueSpace(), 4);
  EXPECT_TRUE(StepUntil([&] { return third->Projectile() != nullptr; }, 0.5f));
  EXPECT_EQ(AmmoText(slot), "x4");
  // Ammo 4 and space 4: no claim is waiting any more.
  EXPECT_EQ(slot->TargetQueueSpace(), 4);
}

TEST_F(CannonSlotTest, EveryShotClaimedMakesTheCannonInactiveUntilAClaimIsReleased) {
  BuildLevel(1);
  std::vector<DragonNode*> nodes;
  for (int i = 0; i < 5; ++i) nodes.push_back(Node(-2.f + static_cast<float>(i), Color::BLUE));
  host_.Step(1, DT);
  CannonSlot* slot = Slot(0);
  ASSERT_TRUE(MakeReady(slot, MakeBox(Size::SMALL_4, Color::BLUE)));
  EXPECT_EQ(slot->TargetQueueSpace(), 0);
  // Inactive here means that no further node can be claimed; the cannon still has its four shots
  // to fire.
  EXPECT_FALSE(slot->IsActive());
  EXPECT_FALSE(nodes[4]->IsMarked());

  // Fourth in line and due 1.175 s after ready, so its shot can't have been fired yet.
  MoveOutOfRange(nodes[3]);  // claimed, not yet shot
  host_.Step(1, DT);
  EXPECT_EQ(slot->TargetQueueSpace(), 1);
  EXPECT_TRUE(slot->IsActive());
  // A release hands nothing out by itself: the next entry does.
  EXPECT_FALSE(nodes[4]->IsMarked());
  // A red node is no target for a blue cannon; its entry merely sets off the hand-out that gives
  // the free shot to nodes[4].
  Node(2.5f, Color::RED);
  host_.Step(1, DT);
  EXPECT_TRUE(nodes[4]->IsMarked());
  EXPECT_FALSE(slot->IsActive());
}

TEST_F(CannonSlotTest, ClearQueueForgetsClaimsAndTheReload) {
  BuildLevel(1);
  std::vector<DragonNode*> nodes;
  for (int i = 0; i < 3; ++i) nodes.push_back(Node(-1.f + static_cast<float>(i), Color::PINK));
  host_.Step(1, DT);
  CannonSlot* slot = Slot(0);
  ASSERT_TRUE(MakeReady(slot, MakeBox(Size::MEDIUM_6, Color::PINK)));
  ASSERT_TRUE(StepUntil([&] { return nodes[0]->Projectile() != nullptr; }, 0.2f));

  slot->ClearQueue();
  // Six less the one shot fired. Before the call the space was 3, with two claims still waiting.
  EXPECT_EQ(slot->TargetQueueSpace(), 5);
  EXPECT_TRUE(slot->IsActive());
  EXPECT_TRUE(nodes[1]->IsMarked()) << "the sort booster deals with the marks";
  // Time for two more reloads, due at 0.375 and 0.75 s, so both nodes would have been shot if
  // their claims had survived.
  host_.Advance(1.f, DT);
  EXPECT_EQ(nodes[1]->Projectile(), nullptr);
  EXPECT_EQ(nodes[2]->Projectile(), nullptr);
  // No reload pending: a new claim is shot at once.
  nodes[1]->MarkedTarget(false);
  slot->AssignTarget(nodes[1]);
  EXPECT_NE(nodes[1]->Projectile(), nullptr);
  EXPECT_EQ(AmmoText(slot), "x4");
}

TEST_F(CannonSlotTest, ReviveDiscardReturnsTheUnclaimedShotsAndDisablesTheBox) {
  BuildLevel(2);
  Node(0.f, Color::CYAN);
  host_.Step(1, DT);
  // One cannon firing with one node claimed, one box still on its way.
  CannonSlot* firing = Slot(0);
  ASSERT_TRUE(MakeReady(firing, MakeBox(Size::MEDIUM_6, Color::CYAN)));
  CannonSlot* loading = Slot(1);
  AmmoBox* driving = MakeBox(Size::LARGE_10, Color::CYAN);
  loading->AssignBox(driving);

  // Six shots less the one promised to the claimed node, which is not given back.
  EXPECT_EQ(firing->ForceDiscardCannon(), 5);
  EXPECT_FALSE(CannonShown(firing));
  // A box on its way has claimed nothing, so all ten shots return.
  EXPECT_EQ(loading->ForceDiscardCannon(), 10);
  EXPECT_FALSE(driving->gameObject()->ActiveSelf());
  // After the reset the slot no longer holds the box, so another discard gives 0 and not the same
  // ten again.
  loading->ResetCannon();
  EXPECT_EQ(loading->AmmoBox(), nullptr);
  EXPECT_EQ(Slot(1)->ForceDiscardCannon(), 0) << "an empty slot gives nothing back";
}

TEST_F(CannonSlotTest, LockedSlotsShowTheirMaskAndOpenWithTheUnlockEffect) {
  // Three slots, with the one at index 1 locked.
  BuildLevel(3, {1});
  auto maskShown = [](CannonSlot* slot) { return slot->transform()->Find("Lock")->gameObject()->ActiveSelf(); };
  auto unlockPlayed = [](CannonSlot* slot) {
    auto* effect = slot->transform()->Find("UnlockEffect")->gameObject();
    return effect->ActiveSelf() && effect->GetComponent<engine::ParticleSystem>()->IsPlaying();
  };
  EXPECT_FALSE(Slot(0)->IsLocked());
  EXPECT_TRUE(unlockPlayed(Slot(0))) << "a slot unlocked in the template plays its effect at level start";
  EXPECT_TRUE(Slot(1)->IsLocked());
  EXPECT_TRUE(maskShown(Slot(1)));
  EXPECT_FALSE(unlockPlayed(Slot(1)));
  EXPECT_EQ(controller_->GetEmptySlot(), Slot(0));
  // The box alone occupies the slot; no cannon has to be started for it.
  Slot(0)->AssignBox(MakeBox(Size::SMALL_4, Color::BROWN));
  EXPECT_EQ(controller_->GetEmptySlot(), Slot(2)) << "locked slots are skipped";

  Slot(1)->UnlockSlot();
  EXPECT_FALSE(Slot(1)->IsLocked());
  EXPECT_FALSE(maskShown(Slot(1)));
  EXPECT_TRUE(unlockPlayed(Slot(1)));
  // Slot 2 is free as well: the first free slot in order is taken, and the opened one now comes
  // before it.
  EXPECT_EQ(controller_->GetEmptySlot(), Slot(1));
}

}  // namespace

namespace {

TEST_F(CannonSlotTest, ShippedSlotShowsTheBulletOfItsLoadedColourBesideTheAmmo) {
  // Uses the shipped template itself, as the icon and its canvas are part of what is checked.
  auto prefab = engine::Resources::LoadPrefab("prefabs/CannonSlot");
  ASSERT_NE(prefab, nullptr);
  CannonSlot* slot = engine::Instantiate(*prefab)->GetComponent<CannonSlot>();
  engine::Transform* icon = slot->transform()->Find("Canvas/IconBullet");
  ASSERT_NE(icon, nullptr);
  auto* image = icon->gameObject()->GetComponent<engine::UIImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(icon->gameObject()->ActiveInHierarchy()) << "no quad without a bullet";

  slot->AssignBox(MakeBox(Size::MEDIUM_6, Color::GREEN));
  slot->ActiveCannon();
  ASSERT_TRUE(StepUntil([&] { return slot->IsActive(); }, 2.f));

  EXPECT_TRUE(icon->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(image->GetSprite(), assets_->GetCannonSkin(static_cast<int>(Color::GREEN)).Bullet());
  // Two missing sprites would also compare equal, so the name shows that there really is one.
  EXPECT_FALSE(image->GetSprite().Name().empty());
}

}  // namespace

namespace {

struct FrameRateCase {
  const char* name;
  std::vector<float> frames;  // deltas, repeated
};

// Each shot may land up to one frame after its due time, never earlier, and the lateness must not
// pile up over a ten-shot box.
TEST_F(CannonSlotTest, ShotsKeepTheirIntervalAtAnyFrameRate) {
  const FrameRateCase cases[] = {
      {"30 fps", {1.f / 30.f}},
      {"60 fps", {1.f / 60.f}},
      {"uneven", {1.f / 60.f, 1.f / 24.f, 1.f / 90.f, 1.f / 33.f, 1.f / 50.f}},
  };
  // One slot per case, so each cannon starts in a slot that has not been used.
  BuildLevel(static_cast<int>(std::size(cases)));
  for (std::size_t slotIndex = 0; slotIndex < std::size(cases); ++slotIndex) {
    const FrameRateCase& c = cases[slotIndex];
    SCOPED_TRACE(c.name);
    std::vector<DragonNode*> nodes;
    for (int i = 0; i < 10; ++i) nodes.push_back(Node(-2.f + 0.4f * static_cast<float>(i), Color::BLUE));
    CannonSlot* slot = Slot(static_cast<int>(slotIndex));
    slot->AssignBox(MakeBox(Size::LARGE_10, Color::BLUE));
    slot->ActiveCannon();
    std::size_t frame = 0;
    // The counter runs on from the loading into the shooting, so the uneven deltas don't restart
    // when the cannon is ready.
    auto step = [&] { host_.Step(1, c.frames[frame++ % c.frames.size()]); };
    // The step limits here and below only keep a cannon that never gets ready or never fires from
    // hanging the test.
    for (int i = 0; i < 400 && !AmmoText(slot); ++i) step();
    ASSERT_TRUE(AmmoText(slot).has_value());
    const float ready = Now();
    // A due time can fall just after a frame, so the longest frame bounds the lateness in the
    // uneven case.
    const float longestFrame = *std::max_element(c.frames.begin(), c.frames.end());

    std::vector<bool> shot(nodes.size(), false);
    std::vector<float> times;
    for (int i = 0; i < 2000 && times.size() < nodes.size(); ++i) {
      step();
      for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (shot[n] || !nodes[n]->Projectile()) continue;
        shot[n] = true;
        times.push_back(Now() - ready);
      }
    }
    ASSERT_EQ(times.size(), nodes.size());
    for (std::size_t k = 0; k < times.size(); ++k) {
      // Shot 9, counted from 0, is due at 3.425 s. If each pause started anew at the frame that
      // fired, 30 fps would stretch 0.375 s to 12 frames, 0.4 s, and the last shot would come more
      // than 0.2 s late, far beyond the one frame allowed.
      const float late = times[k] - (0.05f + 0.375f * static_cast<float>(k));
      EXPECT_GE(late, -1e-3f) << "shot " << k + 1;
      EXPECT_LE(late, longestFrame + 1e-3f) << "shot " << k + 1;
    }
    // The nodes of this case are blue too, and left active they could be claimed by the next
    // case's cannon.
    for (DragonNode* node : nodes) node->gameObject()->SetActive(false);
  }
}

}  // namespace
