/*
 * Lays out a label's text, turns the lines into a texture and adds that to the draw list as one
 * quad. A draw asks ChangedRaster whether anything the layout depends on has changed; a new key
 * goes to Rasterize, which takes the texture from the table in SharedRasters or has Made build it.
 * PrepareRasters does the same for many texts ahead of their draws and spreads only the glyph work
 * over threads. Layout works in canvas units; pixel density enters when the raster key gets its
 * pixel size, and Draw divides it out again.
 */
#include "engine/ui/Text.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

namespace engine {
namespace {
// Layout measures at one size and scales linearly, so best fit and preferred sizes open one face.
constexpr int kMeasureSize = 64;

// Steps from lead byte to lead byte. A sequence cut off at the end of `s` still counts as one, as
// the step past the end stops the loop.
std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += TextLayout::CodePointLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

// Scales the width measured at kMeasureSize: 128 there is 40 at size 20. Without a face each code
// point counts as 0.55 of the size, so ten of them at size 20 take 110 and layout still gives
// usable lines.
float UnitWidth(bool bold, int size, std::string_view s) {
  const Font* f = Font::Get(bold, kMeasureSize);
  if (!f) return static_cast<float>(CodePoints(s)) * 0.55f * static_cast<float>(size);
  return f->Width(s) * static_cast<float>(size) / kMeasureSize;
}

float UnitLineHeight(bool bold, int size) {
  const Font* f = Font::Get(bold, kMeasureSize);
  return (f ? f->LineHeight() / kMeasureSize : 1.17f) * static_cast<float>(size);
}

// The first line takes its full height and each further one a spaced step: three lines of 20 at
// spacing 1.5 take 20 + 2 * 30 = 80. Zero is handled first because `lines - 1` is unsigned and
// would wrap around.
float BlockHeight(std::size_t lines, float lineHeight, float spacing) {
  return lines == 0 ? 0.f : lineHeight + static_cast<float>(lines - 1) * lineHeight * spacing;
}

constexpr std::array<EnumName<Text::HorizontalWrapMode>, 2> kHorizontalModes = {
    {{"Wrap", Text::HorizontalWrapMode::Wrap}, {"Overflow", Text::HorizontalWrapMode::Overflow}}};
constexpr std::array<EnumName<Text::VerticalWrapMode>, 2> kVerticalModes = {
    {{"Truncate", Text::VerticalWrapMode::Truncate}, {"Overflow", Text::VerticalWrapMode::Overflow}}};
}  // namespace

void Text::SetFontSize(int size) { fontSize_ = std::clamp(size, 1, 512); }

std::vector<std::string> Text::LinesAt(int size, float wrapWidth) const {
  return TextLayout::BreakLines(text_, wrapWidth, [&](std::string_view s) { return UnitWidth(bold_, size, s); });
}

bool Text::Fits(int size, float width, float height) const {
  const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  // BreakLines takes a width of 0 as "do not wrap", so a rectangle without width passes a tiny
  // positive one to keep wrapping on.
  const auto lines = LinesAt(size, wrap ? std::max(width, 1e-3f) : 0.f);
  // Wrapped lines need the check too: a glyph wider than the rectangle still gets a line of its
  // own. The small tolerance keeps float rounding from rejecting an exact fit.
  for (const auto& line : lines)
    if (UnitWidth(bold_, size, line) > width + 1e-3f) return false;
  return BlockHeight(lines.size(), UnitLineHeight(bold_, size), lineSpacing_) <= height + 1e-3f;
}

int Text::FontSizeUsed() const {
  if (!bestFit_) return fontSize_;
  const RectTransform* rt = GetRectTransform();
  if (!rt) return fontSize_;
  const Vector2 size = rt->Size();
  // Minimum and maximum may come in either order, and the result is at least 1. With 10 and 40 the
  // loop tries 40 down to 11, laying out the whole text each time; 10 is returned untested, even
  // when the text does not fit at it.
  const int lo = std::max(1, std::min(minSize_, maxSize_));
  for (int s = std::max(minSize_, maxSize_); s > lo; --s)
    if (Fits(s, size.x, size.y)) return s;
  return lo;
}

std::vector<std::string> Text::Lines() const { return LinesFor(FontSizeUsed()); }

std::vector<std::string> Text::LinesFor(int fontSize) const {
  const RectTransform* rt = GetRectTransform();
  const Vector2 size = rt ? rt->Size() : Vector2{};
  const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && size.x > 0;
  auto lines = LinesAt(fontSize, wrap ? size.x : 0.f);
  if (verticalOverflow_ == VerticalWrapMode::Overflow) return lines;
  const float lineHeight = UnitLineHeight(bold_, fontSize);
  // Keeps only whole lines: with a height of 50, line height 20 and spacing 1, two lines (40) stay
  // and a third (60) is cut. None may be left, and then the text has no texture.
  std::size_t keep = 0;
  while (keep < lines.size() && BlockHeight(keep + 1, lineHeight, lineSpacing_) <= size.y + 1e-3f) ++keep;
  lines.resize(keep);
  return lines;
}

float Text::PreferredWidth() const {
  float widest = 0.f;
  for (const auto& line : LinesAt(fontSize_, 0.f)) widest = std::max(widest, UnitWidth(bold_, fontSize_, line));
  return widest;
}

// Measures at fontSize_ whether or not best fit is on, and counts lines that truncation would
// drop, so the result does not depend on the rectangle's height.
float Text::PreferredHeight() const {
  const RectTransform* rt = GetRectTransform();
  const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && rt && rt->Size().x > 0;
  const auto lines = LinesAt(fontSize_, wrap ? rt->Size().x : 0.f);
  return BlockHeight(lines.size(), UnitLineHeight(bold_, fontSize_), lineSpacing_);
}

namespace {
// Texts drawing the same lines the same way share one texture while any of them holds it (a title
// and its shadow, the same label down a list): it is rasterised once.
struct SharedRasters {
  static constexpr std::size_t kSweepAt = 1024;  // entries, when the expired ones are dropped
  std::unordered_map<std::string, std::weak_ptr<Texture>> textures;

  // Null both for an unknown id and for one whose last holder has let go; such an entry stays
  // until a sweep removes it or Keep replaces it.
  std::shared_ptr<Texture> Find(const std::string& id) const {
    auto it = textures.find(id);
    return it == textures.end() ? nullptr : it->second.lock();
  }
  // The table holds weak references, so the texts alone keep textures alive. A sweep removes only
  // expired entries, so the table can grow past kSweepAt while more than that are in use.
  void Keep(const std::string& id, const std::shared_ptr<Texture>& texture) {
    if (textures.size() >= kSweepAt) std::erase_if(textures, [](const auto& entry) { return entry.second.expired(); });
    textures[id] = texture;
  }
};
SharedRasters& Shared() {
  static SharedRasters shared;
  return shared;
}
}  // namespace

// Joining with '\n' keeps different line lists apart, since BreakLines leaves no '\n' inside a
// line: "a b" on one line and "a", "b" on two give different ids. Colour is not part of the id
// because it is applied per quad, so texts of different colours share a texture.
std::string Text::SharedKey(const Raster& key) {
  std::string id =
      fmt::format("{}|{}|{}|{}", key.pixelSize, key.bold, static_cast<int>(key.alignment), key.lineSpacing);
  for (const std::string& line : key.lines) (id += '\n') += line;
  return id;
}

void Text::Rasterize(const Raster& key) {
  // Stored even when no texture follows. While the inputs stay the same ChangedRaster then returns
  // nothing, so a face that could not be had is not asked for again on every draw.
  raster_ = key;
  texture_.reset();
  if (key.lines.empty()) return;
  SharedRasters& shared = Shared();
  const std::string id = SharedKey(key);
  texture_ = shared.Find(id);
  if (!texture_) {
    const Font* font = Font::Get(key.bold, key.pixelSize);
    if (font) texture_ = Made(*font, key);
    if (!texture_) return;
    shared.Keep(id, texture_);
  }
  // Counts textures taken from the shared table as well as those made here.
  ++rasterizeCount_;
}

// Works in three steps: this thread collects the missing rasters as jobs, the jobs are made,
// perhaps on several threads, and this thread then stores and hands out the results. The shared
// table and the texts are touched only in the first and last step, so neither needs a lock.
void Text::PrepareRasters(std::span<Text* const> texts, float pixelsPerUnit) {
  // Below this many rasters to make, handing them to other threads costs more than it saves.
  constexpr std::size_t kSpreadFrom = 6;
  struct Job {
    Raster key;
    std::string id;
    const Font* font;
    std::shared_ptr<Texture> made;
  };
  std::vector<Job> jobs;
  std::vector<std::pair<Text*, std::size_t>> waiting;  // a text and the job making its raster
  SharedRasters& shared = Shared();
  for (Text* text : texts) {
    if (!text->GetRectTransform() || text->text_.empty()) continue;
    std::optional<Raster> key = text->ChangedRaster(pixelsPerUnit);
    if (!key) continue;
    // ChangedRaster has already recorded the new inputs, so the key must be taken over here;
    // otherwise the next draw would see no change and go on showing the old raster.
    text->raster_ = *key;
    text->texture_.reset();
    if (key->lines.empty()) continue;
    std::string id = SharedKey(*key);
    if ((text->texture_ = shared.Find(id))) {
      ++text->rasterizeCount_;
      continue;
    }
    // The shared table gets this batch's textures only at the end, so a second text with the same
    // id is matched against the jobs and waits for the same one.
    auto same = std::find_if(jobs.begin(), jobs.end(), [&](const Job& job) { return job.id == id; });
    if (same == jobs.end()) {
      const Font* font = Font::Get(key->bold, key->pixelSize);  // faces open on this thread only
      if (!font) continue;
      jobs.push_back({std::move(*key), std::move(id), font, nullptr});
      same = std::prev(jobs.end());
    }
    // An index, not a pointer, because `jobs` may move its elements as it grows.
    waiting.emplace_back(text, static_cast<std::size_t>(same - jobs.begin()));
  }
  if (jobs.empty()) return;
  // One font's jobs in a row, on one thread: its glyph cache is not shared between threads.
  std::vector<std::size_t> order(jobs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // std::less orders pointers to unrelated objects consistently, which a plain `<` does not
  // promise. If font A sorts before B, jobs with fonts A, B, A, B, B give the order 0, 2, 1, 3, 4
  // and the group bounds 0, 2, 5.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return std::less<>()(jobs[a].font, jobs[b].font); });
  std::vector<std::size_t> groups{0};  // where each font's jobs start in `order`
  for (std::size_t i = 1; i < order.size(); ++i)
    if (jobs[order[i]].font != jobs[order[i - 1]].font) groups.push_back(i);
  groups.push_back(order.size());
  // A group writes `made` only in its own jobs, and `jobs` no longer grows, so no two groups touch
  // the same element.
  auto make = [&](std::size_t group) {
    for (std::size_t i = groups[group]; i < groups[group + 1]; ++i) {
      Job& job = jobs[order[i]];
      job.made = Made(*job.font, job.key);
    }
  };
  const std::size_t fonts = groups.size() - 1;
  // A font's jobs cannot be split, so with a single font everything runs here however many jobs
  // there are.
  if (jobs.size() >= kSpreadFrom && fonts > 1) {
    WorkerPool::Startup().ParallelFor(fonts, make);
  } else {
    for (std::size_t g = 0; g < fonts; ++g) make(g);
  }
  // Must come after all groups are done, as it reads their results. A job without pixels is left
  // out of the table.
  for (const Job& job : jobs)
    if (job.made) shared.Keep(job.id, job.made);
  for (auto [text, job] : waiting) {
    text->texture_ = jobs[job].made;
    if (text->texture_) ++text->rasterizeCount_;
  }
}

std::shared_ptr<Texture> Text::Made(const Font& face, const Raster& key) {
  const Font* font = &face;
  std::vector<Font::Coverage> rows;
  rows.reserve(key.lines.size());
  int width = 0, height = 0;
  const float step = font->LineHeight() * key.lineSpacing;
  for (std::size_t i = 0; i < key.lines.size(); ++i) {
    rows.push_back(font->Rasterize(key.lines[i]));
    width = std::max(width, rows.back().width);
    // The lowest edge of any row sets the height: with a step of 20 and rows 24 high, three lines
    // need 40 + 24 = 64. Taking the maximum also covers tight spacing, where an earlier, taller
    // row may reach lower than the last.
    height = std::max(height, static_cast<int>(std::lround(step * static_cast<float>(i))) + rows.back().height);
  }
  if (width <= 0 || height <= 0) return nullptr;
  // White glyphs, so premultiplied each texel is its coverage in all four channels; where lines
  // overlap the stronger coverage wins.
  PremultipliedImage block;
  block.width = width;
  block.height = height;
  block.pixels.assign(static_cast<std::size_t>(width) * height, 0u);
  const float fraction = HorizontalFraction(key.alignment);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Font::Coverage& row = rows[i];
    // Lines are aligned within the block here, and Draw aligns the block within the rectangle. A
    // row of 60 in a block of 100 starts at 0, 20 or 40.
    const int x0 = static_cast<int>(std::lround((width - row.width) * fraction));
    const int y0 = static_cast<int>(std::lround(step * static_cast<float>(i)));
    for (int y = 0; y < row.height && y0 + y < height; ++y) {
      const std::uint8_t* src = row.alpha.data() + static_cast<std::size_t>(y) * row.width;
      std::uint32_t* dst = block.pixels.data() + static_cast<std::size_t>(y0 + y) * width + x0;
      for (int x = 0; x < row.width; ++x) {
        const std::uint32_t a = src[x];
        // Repeats the coverage in all four bytes, 0x80 becoming 0x80808080, so the top byte alone
        // tells what is stored.
        if (a > (dst[x] >> 24)) dst[x] = a * 0x01010101u;
      }
    }
  }
  return Texture::CreatePremultipliedHalvesOnDemand(std::move(block));
}

void Text::WarmUp() {
  for (bool bold : {false, true})
    if (const Font* font = Font::Get(bold, kMeasureSize)) font->Width("Warm up 0123456789");
}

// Needs a RectTransform, which both callers check for first. It records the inputs it compares, so
// a caller must act on a returned key: the same call again may return nothing.
std::optional<Text::Raster> Text::ChangedRaster(float pixelsPerUnit) {
  const RectTransform* rt = GetRectTransform();
  const float ppu = std::max(pixelsPerUnit, 1e-3f);
  const Inputs inputs{rt->Size(), ppu,        fontSize_,           minSize_,          maxSize_,    bold_,
                      bestFit_,   alignment_, horizontalOverflow_, verticalOverflow_, lineSpacing_};
  if (inputs == inputs_ && text_ == inputsText_) return std::nullopt;
  inputs_ = inputs;
  inputsText_ = text_;
  const int used = FontSizeUsed();
  // Size 14 at 1.5 pixels per unit is rasterised at 21 pixels.
  Raster key{LinesFor(used), std::clamp(static_cast<int>(std::lround(used * ppu)), 1, 512), bold_, alignment_,
             lineSpacing_};
  // New inputs often give the same lines, as when a rectangle grows a little, and the texture in
  // hand is then kept.
  if (key == raster_ && texture_) return std::nullopt;
  return key;
}

void Text::Draw(const DrawContext& context, DrawList& list) {
  const RectTransform* rt = GetRectTransform();
  if (!rt || text_.empty()) return;
  const float ppu = std::max(context.pixelsPerUnit, 1e-3f);
  if (std::optional<Raster> key = ChangedRaster(ppu)) Rasterize(*key);
  if (!texture_) return;
  const Rect rect = rt->GetRect();
  // Back from pixels to canvas units: a texture 210 wide at 1.5 pixels per unit covers 140.
  const float w = static_cast<float>(texture_->Width()) / ppu;
  const float h = static_cast<float>(texture_->Height()) / ppu;
  // The rectangle's y runs upwards while the fraction counts from the top, hence `1 - fraction`.
  // In a height of 100, a block of 30 sits at y + 70 for the upper anchors and at y for the lower
  // ones. A block of 130 at an upper anchor starts at y - 30, so it spills out below.
  const Rect local{rect.x + (rect.width - w) * HorizontalFraction(alignment_),
                   rect.y + (rect.height - h) * (1.f - VerticalFractionFromTop(alignment_)), w, h};
  list.AddQuad(texture_, Rect{0, 0, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())},
               ScreenCorners(context, local), DrawColor(context));
}

void Text::Deserialize(const Json& fields, PrefabContext& context) {
  ReadGraphicFields(fields, context);
  context.Read(fields, "text", text_);
  // Read into a copy so that the value goes through the setter's clamp.
  if (int s = fontSize_; context.Read(fields, "fontSize", s)) SetFontSize(s);
  context.Read(fields, "bold", bold_);
  // Read after "bold", so it wins when both are given, and a style other than these two turns bold
  // off.
  if (std::string style; context.Read(fields, "fontStyle", style)) bold_ = style == "Bold" || style == "BoldAndItalic";
  context.ReadEnum(fields, "alignment", alignment_, std::span<const EnumName<TextAnchor>>(kTextAnchorNames));
  context.ReadEnum(fields, "horizontalOverflow", horizontalOverflow_,
                   std::span<const EnumName<HorizontalWrapMode>>(kHorizontalModes));
  context.ReadEnum(fields, "verticalOverflow", verticalOverflow_,
                   std::span<const EnumName<VerticalWrapMode>>(kVerticalModes));
  context.Read(fields, "lineSpacing", lineSpacing_);
  context.Read(fields, "bestFit", bestFit_);
  context.Read(fields, "minSize", minSize_);
  context.Read(fields, "maxSize", maxSize_);
}

}  // namespace engine
