#include "engine/core/TestHost.h"
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using namespace engine;

namespace {
// Every channel at many values, translucent and clear pixels among them, and a width that is no
// multiple of four; what is read back is what was written, byte for byte.
TEST(PngFileTest, AWrittenImageReadsBackByteForByte) {
  TestHost host;
  const auto path = std::filesystem::temp_directory_path() / ("dc_png_" + std::to_string(::getpid()) + ".png");
  Image image(37, 23);
  for (std::size_t i = 0; i < image.rgba.size(); ++i)
    image.rgba[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  ASSERT_TRUE(PngFile::Save(image, path.string()));
  const auto read = PngFile::Load(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, image.width);
  EXPECT_EQ(read->height, image.height);
  EXPECT_TRUE(read->rgba == image.rgba);
}

TEST(PngFileTest, AnImageThatCannotBeWrittenIsAnErrorNamingTheFile) {
  TestHost host;
  const std::string path = "/nonexistent-dc-folder/shot.png";
  EXPECT_FALSE(PngFile::Save(Image(4, 4), path));
  EXPECT_TRUE(host.HasLog("Cannot save " + path));
  EXPECT_FALSE(PngFile::Save(Image(), path));
}
}  // namespace
