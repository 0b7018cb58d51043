/*
 * Checks how EventManager routes event types to its static handler lists and how those lists
 * behave when handlers are added or removed, including while an emission is running. The fixture
 * attaches recorders that append a name to one shared call log; a test emits, then takes the log
 * and compares it with the expected order. Taking the log empties it, so each comparison covers
 * only the calls made since the previous one. The route table drives both the routing test and the
 * clearing test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Manager/EventManager.h"
#include "tests/support/FreshRunTest.h"

namespace {

using T = EventManager::EVENT_TYPE;

class EventManagerTest : public testsupport::FreshRunTest {
 protected:
  // Pairs the fixture's address with a number, so the same tag gives an equal key again later and
  // a test can remove a handler without keeping the key.
  engine::HandlerKey Key(std::uintptr_t tag) { return {this, tag}; }

  // Captures the name by value because the handler runs long after the caller's argument is gone.
  // Each call takes a new tag from next_, so two recorders on one list have different keys.
  void Record(engine::Event<>& list, std::string name) {
    list.Add(Key(next_++), [this, name] { calls_.push_back(name); });
  }
  // The same for lists that carry a bool. The value goes into the entry, so "OnWinLose" called
  // with true is logged as "OnWinLose(1)" and a wrong or lost value shows up in the comparison.
  void Record(engine::Event<bool>& list, std::string name) {
    list.Add(Key(next_++), [this, name](bool v) { calls_.push_back(name + (v ? "(1)" : "(0)")); });
  }

  // Attaches to OnCheckMove as well, which no row of kRoutes names. If an event type reached it by
  // mistake, the extra entry would break the comparison that follows.
  void RecordEveryList() {
    Record(EventManager::OnReset, "OnReset");
    Record(EventManager::OnLevelStart, "OnLevelStart");
    Record(EventManager::OnRemoteFetched, "OnRemoteFetched");
    Record(EventManager::OnCoinChanged, "OnCoinChanged");
    Record(EventManager::OnSoundChanged, "OnSoundChanged");
    Record(EventManager::OnCheckBox, "OnCheckBox");
    Record(EventManager::OnUpdateLanguage, "OnUpdateLanguage");
    Record(EventManager::OnClaimTool, "OnClaimTool");
    Record(EventManager::OnShowHardLevel, "OnShowHardLevel");
    Record(EventManager::OnUpdateHeartFrame, "OnUpdateHeartFrame");
    Record(EventManager::OnUpdateItemRepel, "OnUpdateItemRepel");
    Record(EventManager::OnUpdateLevelTimeScale, "OnUpdateLevelTimeScale");
    Record(EventManager::OnUpdateItemFiredFaster, "OnUpdateItemFiredFaster");
    Record(EventManager::OnUpdateItemSlow, "OnUpdateItemSlow");
    Record(EventManager::OnWinLose, "OnWinLose");
    Record(EventManager::OnCheckMove, "OnCheckMove");
    Record(EventManager::OnToggleUI, "OnToggleUI");
  }

  // Moves the log out and leaves an empty one behind, so no expectation has to account for earlier
  // calls.
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }

  std::vector<std::string> calls_;
  std::uintptr_t next_ = 1;
};

// A nullptr is an expectation too: that form of EmitEvent must then call nothing for this type.
struct Route {
  T type;
  const char* plain;     // list reached by EmitEvent(type), or nullptr
  const char* withBool;  // list reached by EmitEvent(type, value), or nullptr
};

// The last two rows are casts of 16 and -1, one past the highest number checked below and one
// below zero. They must reach no list in either form.
const Route kRoutes[] = {
    {T::RESET, "OnReset", nullptr},
    {T::LEVEL_START, "OnLevelStart", nullptr},
    {T::REMOTE_FETCHED, "OnRemoteFetched", nullptr},
    {T::COIN_CHANGED, "OnCoinChanged", nullptr},
    {T::SOUND_CHANGED, "OnSoundChanged", nullptr},
    {T::CHECK_BOX, "OnCheckBox", nullptr},
    {T::TOGGLE_UI, nullptr, "OnToggleUI"},
    {T::UPDATE_LANGUAGE, "OnUpdateLanguage", nullptr},
    {T::CLAIM_TOOL, "OnClaimTool", nullptr},
    {T::HARD_LEVEL, "OnShowHardLevel", nullptr},
    {T::WIN_LOSE, nullptr, "OnWinLose"},
    {T::HEART_CHANGE, "OnUpdateHeartFrame", nullptr},
    {T::ITEM_FIRED_FASTER, nullptr, "OnUpdateItemFiredFaster"},
    {T::ITEM_REPEL, "OnUpdateItemRepel", nullptr},
    {T::ITEM_SLOW, nullptr, "OnUpdateItemSlow"},
    {T::UPDATE_LEVEL_TIME_SCALE, "OnUpdateLevelTimeScale", nullptr},
    {static_cast<T>(16), nullptr, nullptr},
    {static_cast<T>(-1), nullptr, nullptr},
};

// Builds the expected log of a single emission. Expect("OnWinLose", "(1)") gives one entry,
// "OnWinLose(1)", and a null name gives an empty log.
std::vector<std::string> Expect(const char* name, const char* suffix = "") {
  if (!name) return {};
  return {std::string(name) + suffix};
}

// With recorders on all lists at once, an exact match proves both that the right list ran and that
// no other did. For WIN_LOSE the plain form must log nothing, then true logs "OnWinLose(1)" and
// false "OnWinLose(0)".
TEST_F(EventManagerTest, EachTypeReachesOnlyItsListThroughItsOwnForm) {
  RecordEveryList();
  for (const Route& r : kRoutes) {
    const int type = static_cast<int>(r.type);
    EventManager::EmitEvent(r.type);
    EXPECT_EQ(Take(), Expect(r.plain)) << "EmitEvent(" << type << ")";
    EventManager::EmitEvent(r.type, true);
    EXPECT_EQ(Take(), Expect(r.withBool, "(1)")) << "EmitEvent(" << type << ", true)";
    EventManager::EmitEvent(r.type, false);
    EXPECT_EQ(Take(), Expect(r.withBool, "(0)")) << "EmitEvent(" << type << ", false)";
  }
}

// Fixes the first and last numbers and two between them, so inserting or removing a type ahead of
// any of these shifts a checked value.
TEST_F(EventManagerTest, EventTypesNumberFromZero) {
  EXPECT_EQ(static_cast<int>(T::RESET), 0);
  EXPECT_EQ(static_cast<int>(T::TOGGLE_UI), 6);
  EXPECT_EQ(static_cast<int>(T::WIN_LOSE), 10);
  EXPECT_EQ(static_cast<int>(T::UPDATE_LEVEL_TIME_SCALE), 15);
}

TEST_F(EventManagerTest, HandlersRunInAttachOrder) {
  Record(EventManager::OnReset, "first");
  Record(EventManager::OnReset, "second");
  Record(EventManager::OnReset, "third");
  EventManager::EmitEvent(T::RESET);
  EXPECT_EQ(Take(), (std::vector<std::string>{"first", "second", "third"}));
}

// A handler bound as object plus method, without a HandlerKey made by the test. Remove must find
// it from the same pair that was given to Add.
struct SelfRemovingBox {
  std::vector<std::string>* calls;
  void OnCheck() {
    calls->push_back("box");
    EventManager::OnCheckBox.Remove(this, &SelfRemovingBox::OnCheck);
  }
};

TEST_F(EventManagerTest, HandlerRemovingItselfDuringEmissionLetsTheRestRun) {
  SelfRemovingBox box{&calls_};
  Record(EventManager::OnCheckBox, "before");
  EventManager::OnCheckBox.Add(&box, &SelfRemovingBox::OnCheck);
  // Stands behind the box on purpose: if the removal shifted the list under the running loop, this
  // is the handler that would be skipped.
  Record(EventManager::OnCheckBox, "after");

  EventManager::EmitEvent(T::CHECK_BOX);
  EXPECT_EQ(Take(), (std::vector<std::string>{"before", "box", "after"}));
  // The second emission shows that the removal took effect, while the first showed that it
  // disturbed nobody.
  EventManager::EmitEvent(T::CHECK_BOX);
  EXPECT_EQ(Take(), (std::vector<std::string>{"before", "after"}));
}

TEST_F(EventManagerTest, HandlerAddedDuringEmissionWaitsForTheNext) {
  EventManager::OnReset.Add(Key(100), [this] {
    calls_.push_back("adder");
    // The handler leaves before it adds "late". If it stayed, the second emission would log
    // "adder" again and attach yet another recorder.
    EventManager::OnReset.Remove(Key(100));
    Record(EventManager::OnReset, "late");
  });
  EventManager::EmitEvent(T::RESET);
  EXPECT_EQ(Take(), (std::vector<std::string>{"adder"}));
  EventManager::EmitEvent(T::RESET);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late"}));
}

// The same key stands for the same handler; distinct bodies show which occurrence went.
TEST_F(EventManagerTest, DoubleAddRunsTwiceAndRemoveTakesTheLastOccurrence) {
  // Tag 7 differs from the tag 1 that Record takes for "other", so removing this key cannot touch
  // that recorder.
  const engine::HandlerKey same = Key(7);
  EventManager::OnWinLose.Add(same, [this](bool) { calls_.push_back("same#1"); });
  Record(EventManager::OnWinLose, "other");
  EventManager::OnWinLose.Add(same, [this](bool) { calls_.push_back("same#2"); });

  EventManager::EmitEvent(T::WIN_LOSE, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"same#1", "other(1)", "same#2"}));

  // Of the entries at positions one and three the later one goes, so "same#1" keeps its place
  // ahead of "other".
  EventManager::OnWinLose.Remove(same);
  EventManager::EmitEvent(T::WIN_LOSE, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"same#1", "other(1)"}));

  // Removing a key that was never added must leave the list as it is. Emitting false this time
  // also shows the value changing, as "other(0)".
  EventManager::OnWinLose.Remove(Key(999));
  EventManager::EmitEvent(T::WIN_LOSE, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"same#1", "other(0)"}));
}

// The inner event is not queued: "inner" appears between the two entries of the handler that
// emitted it, and only then does the next OnReset handler run.
TEST_F(EventManagerTest, NestedEmissionCompletesBeforeTheOuterContinues) {
  EventManager::OnReset.Add(Key(1), [this] {
    calls_.push_back("outer-start");
    EventManager::EmitEvent(T::LEVEL_START);
    calls_.push_back("outer-end");
  });
  Record(EventManager::OnReset, "outer-next");
  Record(EventManager::OnLevelStart, "inner");

  EventManager::EmitEvent(T::RESET);
  EXPECT_EQ(Take(), (std::vector<std::string>{"outer-start", "inner", "outer-end", "outer-next"}));
}

TEST_F(EventManagerTest, EmissionAfterLastHandlerLeftCallsNothing) {
  EventManager::OnShowHardLevel.Add(Key(1), [this] { calls_.push_back("hard"); });
  EventManager::OnShowHardLevel.Remove(Key(1));
  EventManager::EmitEvent(T::HARD_LEVEL);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(EventManager::OnShowHardLevel.Empty());
}

// A program that runs the game adds its bus to the resets between tests.
TEST_F(EventManagerTest, AFreshRunHasNoHandlers) {
  Record(EventManager::OnReset, "OnReset");
  EventManager::OnWinLose.Add(Key(99), [](bool) {});
  // Called in the middle of the test, so handlers attached above are known to exist before the
  // reset and must be gone after it.
  testsupport::ResetRunState();
  EXPECT_EQ(EventManager::OnReset.Count(), 0u);
  EXPECT_EQ(EventManager::OnWinLose.Count(), 0u);
}

TEST_F(EventManagerTest, ClearAllHandlersEmptiesEveryList) {
  RecordEveryList();
  EventManager::ClearAllHandlers();
  for (const Route& r : kRoutes) {
    EventManager::EmitEvent(r.type);
    EventManager::EmitEvent(r.type, true);
  }
  EXPECT_TRUE(Take().empty());
  // The emissions above cannot show whether this list was cleared, because no route leads to it,
  // so it is asked directly.
  EXPECT_TRUE(EventManager::OnCheckMove.Empty());
}

TEST_F(EventManagerTest, IsInitStartsFalse) { EXPECT_FALSE(EventManager::IsInit()); }

}  // namespace
