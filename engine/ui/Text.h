#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture;

// A label in DejaVu Sans. Sizes are canvas units; the glyphs are rasterised at the screen's density
// and only again when the text, size, style, wrapping width or density change (colour is a tint).
class Text : public Graphic, public ILayoutElement {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  bool Bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  // Best fit: the largest size in [min, max] at which the text fits its rectangle.
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
  int ResizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int s) { minSize_ = s; }
  int ResizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int s) { maxSize_ = s; }

  // The size drawn: FontSize, or the best fit in the current rectangle.
  int FontSizeUsed() const;
  // The lines as laid out in the current rectangle at FontSizeUsed.
  std::vector<std::string> Lines() const;
  int LineCount() const { return static_cast<int>(Lines().size()); }
  // Canvas units: the widest line without wrapping, and the height of the lines wrapped to the
  // current width, at FontSize.
  float PreferredWidth() const override;
  float PreferredHeight() const override;

  // Pixels of the last rasterisation; null before the first draw (tests).
  const std::shared_ptr<Texture>& RasterizedTexture() const { return texture_; }
  int RasterizeCount() const { return rasterizeCount_; }

  void Draw(const DrawContext& context, DrawList& list) override;
  // Lays out `texts` for drawing at `pixelsPerUnit` and rasterises those whose lines changed, on
  // the start-up pool's threads as well as this one when there are many (a font at one size is used
  // by one thread at a time); their draws then find their rasters made. Main thread.
  static void PrepareRasters(std::span<Text* const> texts, float pixelsPerUnit);
  // Opens the faces layout measures with and shapes a line in each, so that a screen's first
  // layout does not: for a game's loading, before its first frame.
  static void WarmUp();

  // Fields: "text", "fontSize", "bold" (or "fontStyle": "Bold"), "color", "alignment" (TextAnchor
  // name), "horizontalOverflow" ("Wrap" | "Overflow"), "verticalOverflow" ("Truncate" | "Overflow"),
  // "lineSpacing", "bestFit", "minSize", "maxSize", "raycastTarget".
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  struct Raster {
    std::vector<std::string> lines;
    int pixelSize = 0;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool operator==(const Raster&) const = default;
  };
  // Everything the drawn lines depend on but the text (kept apart so the per-frame check copies no
  // string); unchanged, with the text, means the last raster is still right.
  struct Inputs {
    Vector2 size;
    float pixelsPerUnit = 0.f;
    int fontSize = 0, minSize = 0, maxSize = 0;
    bool bold = false, bestFit = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Overflow;
    float lineSpacing = 1.f;
    bool operator==(const Inputs&) const = default;
  };
  std::vector<std::string> LinesAt(int size, float wrapWidth) const;
  std::vector<std::string> LinesFor(int fontSize) const;
  bool Fits(int size, float width, float height) const;
  // The raster a draw at `pixelsPerUnit` needs when it is not the one in hand (the layout is
  // checked again only when its inputs changed).
  std::optional<Raster> ChangedRaster(float pixelsPerUnit);
  // Points the text at the raster of `key`: shared with another text drawing it, or made.
  void Rasterize(const Raster& key);
  // The raster of `key` made by `font` (at the key's size); null when it has no pixels.
  static std::shared_ptr<Texture> Made(const class Font& font, const Raster& key);
  static std::string SharedKey(const Raster& key);

  std::string text_;
  int fontSize_ = 14;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
  float lineSpacing_ = 1.f;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  Inputs inputs_;
  std::string inputsText_;  // the text inputs_ went with
  Raster raster_;
  std::shared_ptr<Texture> texture_;
  int rasterizeCount_ = 0;
};

}  // namespace engine
