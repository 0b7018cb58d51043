/*
 * Checks that Tutorial reads and writes its step under TutorialLogStep and leaves TutorialStep
 * alone.
 */
#include <gtest/gtest.h>

#include "game/ui/Tutorial.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using TutorialStepTest = UIFixture;

TEST_F(TutorialStepTest, LogStepLivesInItsOwnPreferenceBesideTheSavedProgress) {
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<Tutorial>();
  auto& store = engine::PreferencesStore::Current();
  EXPECT_EQ(tutorial->Step(), 0);

  // Written behind the component's back after it has already answered 0, so a step cached by the
  // first read would fail here.
  store.SetInt("TutorialLogStep", 4);
  EXPECT_EQ(tutorial->Step(), 4) << "read from the store on every use";

  tutorial->SetStep(1);
  EXPECT_EQ(store.GetInt("TutorialLogStep", -1), 1);
  EXPECT_FALSE(store.HasKey("TutorialStep")) << "the saved progress is not touched";
  EXPECT_FALSE(tutorial->IsCompleteTutorial());
}

}  // namespace
