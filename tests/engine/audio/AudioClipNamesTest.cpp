/*
 * Builds small asset folders on disk and checks which clip names AudioClip::DescribedNames finds
 * after Resources is pointed at them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using testing::ElementsAre;

class AudioClipNamesTest : public testing::Test {
 protected:
  // The root is shared by the whole process. This body runs before assets_ is destroyed, so the
  // root does not stay on the temporary folder.
  ~AudioClipNamesTest() override { engine::Resources::SetRoot(DC_ASSETS_DIR); }
  testsupport::TempFolder assets_{"dc_clip_names"};
};

// The clip names come from the descriptions the assets hold, so none is named twice in code.
TEST_F(AudioClipNamesTest, NamesAreTheDescriptionsUnderAudioSorted) {
  const fs::path audio = assets_.Path() / "audio";
  fs::create_directories(audio / "LOOP.json");  // a folder, not a description
  // WIN is written before COIN to show the sorting; the .txt and .bak files must be skipped by
  // their last extension.
  for (const char* file : {"WIN.json", "COIN.json", "notes.txt", "HOME.json.bak"}) std::ofstream(audio / file) << "{}";
  engine::Resources::SetRoot(assets_.Path());
  EXPECT_THAT(AudioClip::DescribedNames(), ElementsAre("COIN", "WIN"));
}

TEST_F(AudioClipNamesTest, AssetsWithoutAnAudioFolderNameNoClip) {
  engine::Resources::SetRoot(assets_.Path());
  EXPECT_TRUE(AudioClip::DescribedNames().empty());
  // Now the path exists but cannot be listed as a folder.
  std::ofstream(assets_.Path() / "audio") << "not a folder";
  EXPECT_TRUE(AudioClip::DescribedNames().empty());
}

}  // namespace
