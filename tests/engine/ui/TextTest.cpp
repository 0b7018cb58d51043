/*
 * Checks text from line breaking up to the texture that is drawn. The layout tests pass their own
 * measuring function, so they need no font; the others put labels on a canvas and compare measured
 * sizes mostly with each other, not with fixed pixel values. The raster tests draw the canvas
 * directly and use the rasterise count and the texture identity to tell whether work was repeated
 * or shared.
 */
#include "tests/engine/ui/EngineUiFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <gmock/gmock.h>

namespace uitest {
namespace {

using engine::Text;
using engine::TextLayout;
using testing::ElementsAre;

TEST(TextLayoutTest, BreaksAtNewlinesAndBetweenWordsThatDoNotFit) {
  // One unit per byte, so the widths in the table are plain character counts.
  auto chars = [](std::string_view s) { return static_cast<float>(s.size()); };
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // Width 0 means no wrapping, so only newlines break. A line may fill the width exactly: "Not
  // Enough" is 10 long and fits in 10. The space at a wrap is dropped, while one before a newline
  // is kept. A word longer than the width is cut into pieces, empty text gives no lines, and a
  // blank line between newlines is kept as an empty one.
  const Case cases[] = {
      {"", 10, {}},
      {"TRY AGAIN", 0, {"TRY AGAIN"}},
      {"TRY AGAIN \n30s", 0, {"TRY AGAIN ", "30s"}},
      {"Not Enough Coin!", 10, {"Not Enough", "Coin!"}},
      {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a\n\nb", 5, {"a", "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextLayout::BreakLines(c.text, c.width, chars), c.lines) << c.text;
}

TEST(TextLayoutTest, NeverSplitsInsideACharacter) {
  auto chars = [](std::string_view s) {
    float n = 0;
    // Steps from lead byte to lead byte, so a two-byte character counts as one. The cast matters
    // because char may be signed, and bytes above 0x7F would then turn negative.
    for (std::size_t i = 0; i < s.size(); i += TextLayout::CodePointLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
  };
  // Width 2 holds two characters, which are four bytes; the third goes whole to the next line.
  EXPECT_THAT(TextLayout::BreakLines("\xC3\xA9\xC3\xA9\xC3\xA9", 2, chars),
              ElementsAre("\xC3\xA9\xC3\xA9", "\xC3\xA9"));
}

class TextTest : public UiFixture {
 protected:
  // The canvas is made on the first call and reused, so the labels of one test are drawn together
  // by a single DrawCanvas.
  Text* MakeText(const std::string& s, engine::Vector2 size = {400, 200}, int fontSize = 30) {
    if (!canvas) canvas = MakeCanvas("canvas");
    auto* text = MakeRect("label", canvas, {}, size)->gameObject()->AddComponent<Text>();
    text->SetText(s);
    text->SetFontSize(fontSize);
    return text;
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(TextTest, TheBundledFontLoads) {
  ASSERT_NE(engine::Font::Get(false, 20), nullptr);
  ASSERT_NE(engine::Font::Get(true, 20), nullptr);
  EXPECT_FALSE(host.HasLog("cannot open DejaVu"));
}

TEST_F(TextTest, WiderTextMeasuresWiderAndBoldWiderStill) {
  Text* shortText = MakeText("Coin");
  Text* longText = MakeText("Coins and more coins");
  EXPECT_GT(shortText->PreferredWidth(), 0.f);
  EXPECT_GT(longText->PreferredWidth(), shortText->PreferredWidth() * 3);
  // Kept before the switch to bold, as the same label is measured again afterwards.
  const float regular = longText->PreferredWidth();
  longText->SetBold(true);
  EXPECT_GT(longText->PreferredWidth(), regular);
  longText->SetFontSize(60);
  // The label is bold by now, so twice the size gives somewhat more than twice the regular width.
  // The tolerance of 30 percent takes that in.
  EXPECT_NEAR(longText->PreferredWidth(), 2 * regular * 1.f, regular * 0.3f);
}

TEST_F(TextTest, TwoLinesFromANewlineOrFromWrapping) {
  Text* one = MakeText("TRY AGAIN");
  Text* two = MakeText("TRY AGAIN \n30s");
  EXPECT_EQ(one->LineCount(), 1);
  EXPECT_EQ(two->LineCount(), 2);
  EXPECT_NEAR(two->PreferredHeight(), 2 * one->PreferredHeight(), one->PreferredHeight() * 0.25f);

  const float firstTwoWords = MakeText("Not Enough")->PreferredWidth();
  // One unit wider than the first two words: they fit on a line and the third does not.
  Text* wrapped = MakeText("Not Enough Coin!", {firstTwoWords + 1, 200});
  EXPECT_EQ(wrapped->LineCount(), 2);
  // In overflow mode the box width no longer limits the line, so the same words go back to one
  // line.
  wrapped->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  EXPECT_EQ(wrapped->LineCount(), 1);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
  Text* text = MakeText("A rather long message", {150, 40}, 30);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(8);
  text->SetResizeTextMaxSize(60);
  // Read while best fit is on. The size is then set as a fixed one and best fit turned off, so the
  // height below is measured at the size that was picked and must fit the 40-unit box.
  const int used = text->FontSizeUsed();
  EXPECT_LT(used, 30);
  EXPECT_GE(used, 8);
  text->SetFontSize(used);
  text->SetResizeTextForBestFit(false);
  EXPECT_LE(text->PreferredHeight(), 40.f + 1e-3f);
}

TEST_F(TextTest, RasterisesOnlyWhenTheWordsOrSizeChange) {
  Text* text = MakeText("LEVEL 7");
  engine::DrawList list;
  host.Step();
  engine::CanvasSystem::DrawCanvas(*canvas, list);
  engine::CanvasSystem::DrawCanvas(*canvas, list);
  EXPECT_EQ(text->RasterizeCount(), 1);
  ASSERT_TRUE(text->RasterizedTexture());
  // The list is never cleared, so two draws leave two items although the text was rasterised once.
  EXPECT_EQ(list.Items().size(), 2u);
  // Colour is applied when drawing, so a change shows in the new item without a new raster.
  text->SetColor({1, 0, 0, 1});
  engine::CanvasSystem::DrawCanvas(*canvas, list);
  EXPECT_EQ(text->RasterizeCount(), 1);
  EXPECT_EQ(list.Items().back().color, (engine::Color{1, 0, 0, 1}));
  text->SetText("LEVEL 8");
  engine::CanvasSystem::DrawCanvas(*canvas, list);
  EXPECT_EQ(text->RasterizeCount(), 2);
  text->SetFontSize(40);
  engine::CanvasSystem::DrawCanvas(*canvas, list);
  EXPECT_EQ(text->RasterizeCount(), 3);
}

TEST_F(TextTest, TextsDrawingTheSameLinesShareOneRaster) {
  Text* title = MakeText("DAILY REWARD");
  Text* shadow = MakeText("DAILY REWARD");
  Text* smaller = MakeText("DAILY REWARD", {400, 200}, 20);
  Text* other = MakeText("SHOP");
  engine::DrawList list;
  host.Step();
  engine::CanvasSystem::DrawCanvas(*canvas, list);
  ASSERT_TRUE(title->RasterizedTexture());
  // Sharing needs the same words at the same size; the smaller title and the other word get
  // textures of their own.
  EXPECT_EQ(title->RasterizedTexture(), shadow->RasterizedTexture());
  EXPECT_NE(title->RasterizedTexture(), smaller->RasterizedTexture());
  EXPECT_NE(title->RasterizedTexture(), other->RasterizedTexture());
  // A text that changes words leaves the other with the raster they shared.
  const auto shared = title->RasterizedTexture();
  shadow->SetText("SHOP");
  engine::CanvasSystem::DrawCanvas(*canvas, list);
  EXPECT_EQ(title->RasterizedTexture(), shared);
  EXPECT_EQ(shadow->RasterizedTexture(), other->RasterizedTexture());
  // The count belongs to the text, not to the texture: it rises for the new words even though the
  // raster is the one the other label uses.
  EXPECT_EQ(shadow->RasterizeCount(), 2);
}

// A screen's labels rasterised together (on several threads, a font to a thread) come out as each
// rasterised alone.
TEST_F(TextTest, LabelsRasterisedTogetherEqualEachRasterisedAlone) {
  struct Label {
    const char* words;
    int size;
    bool bold;
  };
  const Label labels[] = {{"Daily Reward", 44, true}, {"Day 1", 28, false},
                          {"Day 2", 28, false},       {"Claim", 38, true},
                          {"5000", 36, true},         {"Upgrades", 26, false},
                          {"Play", 72, true},         {"Frost skill: the princess freezes", 24, false}};
  // Copies the pixels out, so they outlive the label. A label without a texture gives an empty
  // vector.
  auto pixels = [](const Text* text) {
    const auto& texture = text->RasterizedTexture();
    std::vector<std::uint32_t> out;
    if (texture) out.assign(texture->Levels()[0].pixels.begin(), texture->Levels()[0].pixels.end());
    return out;
  };
  std::vector<std::vector<std::uint32_t>> together;
  {
    std::vector<Text*> texts;
    for (const Label& l : labels) {
      texts.push_back(MakeText(l.words, {600, 120}, l.size));
      texts.back()->SetBold(l.bold);
    }
    engine::DrawList list;
    host.Step();
    engine::CanvasSystem::DrawCanvas(*canvas, list);
    for (const Text* text : texts) together.push_back(pixels(text));
    // The labels must be gone before the second pass. Otherwise a lone label could share the
    // raster made here, and the comparison would be of a texture with itself. Destroying them at
    // once also keeps them out of the draws below, which run no frame first.
    for (Text* text : texts) engine::Object::DestroyImmediate(text->gameObject());
  }
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    SCOPED_TRACE(labels[i].words);
    Text* alone = MakeText(labels[i].words, {600, 120}, labels[i].size);
    alone->SetBold(labels[i].bold);
    engine::DrawList list;
    engine::CanvasSystem::DrawCanvas(*canvas, list);
    // Two empty vectors would compare equal, so a label that was never rasterised has to fail
    // here.
    EXPECT_FALSE(together[i].empty());
    EXPECT_TRUE(pixels(alone) == together[i]);
    engine::Object::DestroyImmediate(alone->gameObject());
  }
}

}  // namespace
}  // namespace uitest
