#pragma once
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISkeletonVisual.h"
#include "tests/flows/ScreenRects.h"

// What a player can see go wrong on a screen, read from what the canvases draw this frame: a text
// that leaves its box, breaks inside a word or touches its background's outline, a button partly
// off screen, anything drawn over a button or a text that belongs below it or is a stranger on
// the same layer, and an animation reaching one.
//
// Layers, bottom to top, by root canvas; every screen-space root must be listed, so that a new
// canvas takes a place in this order on purpose. Each popup (a child of a popup or overlay holder)
// is a layer of its own.
class LayoutCheck {
 public:
  // Graphics that overlap buttons or texts of their own layer by design, by object name, with why.
  using Allowed = std::map<std::string, std::string>;

  explicit LayoutCheck(Allowed allowed = {}) : allowed_(std::move(allowed)) {}

  // Every fault of the frame just drawn, each naming `screen`, the element and its rectangle.
  std::vector<std::string> Faults(const std::string& screen) {
    problems_.clear();
    screen_ = screen;
    const engine::Vector2 size = engine::Input::ScreenSize();
    screenRect_ = {0.f, 0.f, size.x, size.y};
    Collect();
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].text) CheckText(items_[i], i);
      if (items_[i].button) CheckOnScreen(items_[i]);
    }
    CheckCovers();
    return problems_;
  }

  static std::string Join(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const auto& line : lines) out << "\n  " << line;
    return out.str();
  }

 private:
  struct Item {
    const engine::GameObject* object = nullptr;
    const engine::Graphic* graphic = nullptr;
    const engine::Text* text = nullptr;
    const engine::GameObject* button = nullptr;  // the button this graphic draws, if any
    engine::Rect rect;
    engine::Rect ink;      // a text's lines as laid out in its box; the whole box for other graphics
    bool clipped = false;  // partly outside the scroll view that shows it
    int rank = 0;
    const engine::GameObject* layer = nullptr;
  };

  static int RankOf(const engine::Canvas& root) {
    static const std::map<std::string, int> kRanks = {
        {"FrostCanvas", 1}, {"HUD", 2},          {"SlipCanvas", 3},    {"HomeCanvas", 2},    {"TutorialCanvas", 3},
        {"PopupCanvas", 4}, {"TopBarCanvas", 5}, {"OverlayCanvas", 6}, {"LoadingCanvas", 7}, {"TransitionCanvas", 8}};
    if (root.GetRenderMode() == engine::Canvas::RenderMode::WorldSpace) return 0;
    const auto it = kRanks.find(root.gameObject()->Name());
    return it == kRanks.end() ? -1 : it->second;
  }

  // The popup an object belongs to (the child of the popup canvas's holder), else its root canvas.
  static const engine::GameObject* LayerOf(const engine::GameObject* object, const engine::Canvas& root) {
    const bool popupCanvas = root.gameObject()->Name() == "PopupCanvas";
    for (const engine::GameObject* o = object; o && o != root.gameObject(); o = o->Parent()) {
      const engine::GameObject* parent = o->Parent();
      if (parent &&
          (parent->Name() == "Popups" || parent->Name() == "Overlay" || (popupCanvas && parent == root.gameObject())))
        return o;
    }
    return root.gameObject();
  }

  static const engine::GameObject* ButtonOf(const engine::GameObject* object) {
    for (const engine::GameObject* o = object; o; o = o->Parent())
      if (o->GetComponent<engine::Button>()) return o;
    return nullptr;
  }

  static bool IsBelow(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (const engine::GameObject* o = object; o; o = o->Parent())
      if (o == ancestor) return true;
    return false;
  }

  static std::string PathOf(const engine::GameObject* object) {
    std::vector<std::string> names;
    for (const engine::GameObject* o = object; o && names.size() < 4; o = o->Parent()) names.push_back(o->Name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
  }

  void Fault(const Item& item, const std::string& what) {
    problems_.push_back(fmt::format("{}: {} {} {}", screen_, PathOf(item.object), Describe(item.rect), what));
  }

  void Collect() {
    items_.clear();
    for (engine::Canvas* root : engine::CanvasSystem::Get().RootCanvasesInDrawOrder()) {
      const int rank = RankOf(*root);
      if (rank == 0) continue;
      if (rank < 0) {
        problems_.push_back(
            fmt::format("{}: canvas {} has no place in the layer order", screen_, root->gameObject()->Name()));
        continue;
      }
      for (const engine::CanvasGraphics::Entry& entry : engine::CanvasGraphics::Collect(*root)) {
        const engine::Graphic* graphic = entry.graphic;
        if (entry.alpha * graphic->GetColor().a < 0.05f) continue;
        const auto* rect = graphic->gameObject()->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        Item item;
        item.object = graphic->gameObject();
        item.graphic = graphic;
        item.text = dynamic_cast<const engine::Text*>(graphic);
        if (item.text && item.text->GetText().empty()) continue;
        item.rect = engine::CanvasGraphics::ScreenBounds(*root, *rect);
        if (entry.clip) {
          const engine::Rect whole = item.rect;
          item.rect = Intersection(whole, *entry.clip);
          item.clipped = item.rect.width < whole.width - 0.5f || item.rect.height < whole.height - 0.5f;
        }
        if (item.rect.width <= 0.5f || item.rect.height <= 0.5f) continue;
        item.button = ButtonOf(item.object);
        item.rank = rank;
        item.layer = LayerOf(item.object, *root);
        item.ink = item.rect;
        if (item.text) item.ink = InkOf(*item.text, engine::CanvasGraphics::ScreenBounds(*root, *rect));
        items_.push_back(item);
      }
    }
  }

  static engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return engine::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }

  struct Measured {
    std::vector<std::string> lines;
    float width = 0.f, height = 0.f;  // canvas units
    int size = 0;
  };
  static std::optional<Measured> Measure(const engine::Text& text) {
    const engine::Font* font = engine::Font::Get(text.Bold(), 64);
    if (!font) return std::nullopt;
    Measured m;
    m.size = text.FontSizeUsed();
    const float scale = static_cast<float>(m.size) / 64.f;
    m.lines = text.Lines();
    for (const auto& line : m.lines) m.width = std::max(m.width, font->Width(line) * scale);
    const float lineHeight = font->LineHeight() * scale;
    if (!m.lines.empty())
      m.height = lineHeight + static_cast<float>(m.lines.size() - 1) * lineHeight * text.LineSpacing();
    return m;
  }

  // Where the lines sit in the box `screen` (screen pixels), by the text's alignment.
  static engine::Rect InkOf(const engine::Text& text, const engine::Rect& screen) {
    const auto m = Measure(text);
    const auto* rect = text.gameObject()->GetComponent<engine::RectTransform>();
    if (!m || rect->Size().x <= 0.f) return screen;
    const float k = screen.width / rect->Size().x;
    // The glyphs of a line take about the font size; the line height adds leading around them.
    const float leading =
        m->lines.empty() ? 0.f : (m->height / static_cast<float>(m->lines.size()) - static_cast<float>(m->size));
    const float w = m->width * k, h = std::max(0.f, m->height - std::max(0.f, leading)) * k;
    const int anchor = static_cast<int>(text.Alignment());
    const float fx = static_cast<float>(anchor % 3) * 0.5f, fy = static_cast<float>(anchor / 3) * 0.5f;
    return {screen.x + (screen.width - w) * fx, screen.y + (screen.height - h) * fy, w, h};
  }

  static std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  }

  void CheckText(const Item& item, std::size_t index) {
    const engine::Text& text = *item.text;
    const engine::Vector2 box = text.gameObject()->GetComponent<engine::RectTransform>()->Size();
    const auto m = Measure(text);
    if (!m) {
      Fault(item, "cannot be measured: the font is missing");
      return;
    }
    std::string joined;
    for (const auto& line : m->lines) joined += line + " ";
    const std::string shown = fmt::format("\"{}\" at {} px", text.GetText(), m->size);
    if (Words(joined) != Words(text.GetText()))
      Fault(item, fmt::format("{} breaks inside a word or loses one ({} lines)", shown, m->lines.size()));
    if (m->width > box.x + 0.5f)
      Fault(item, fmt::format("{} is {:.0f} wide for a box of {:.0f}", shown, m->width, box.x));
    if (m->height > box.y + 0.5f)
      Fault(item, fmt::format("{} is {:.0f} tall for a box of {:.0f}", shown, m->height, box.y));
    CheckInsideBackground(item, index, shown);
  }

  // How far inside a sprite's edge its drawn outline ends, in sprite pixels: the procedural
  // shapes are drawn smaller than the sprite, with their stroke inside them.
  struct Painted {
    engine::Vector2 inset, size;
  };
  static Painted PaintedInset(const std::string& sprite) {
    static const std::map<std::string, Painted> insets = [] {
      std::map<std::string, Painted> out;
      for (const auto& file : std::filesystem::directory_iterator(std::string(DC_ASSETS_DIR) + "/sprites")) {
        std::ifstream in(file.path());
        const auto doc = engine::JsonText::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        if (!doc || !doc->contains("sprites")) continue;
        // Templated entries ("{size}") are left out: only numbers are read.
        const auto number = [](const engine::Json& j) { return j.is_number() ? j.get<float>() : 0.f; };
        const auto pair = [&](const engine::Json& j, const char* key) {
          const auto it = j.find(key);
          return it != j.end() && it->is_array() && it->size() == 2
                     ? engine::Vector2{number((*it)[0]), number((*it)[1])}
                     : engine::Vector2{};
        };
        for (const auto& entry : (*doc)["sprites"]) {
          if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("layers"))
            continue;
          const engine::Vector2 size = pair(entry, "size");
          const float w = size.x, h = size.y;
          if (w <= 0.f || h <= 0.f || !entry["layers"].is_array()) continue;
          float lw = 0.f, lh = 0.f, stroke = 0.f;
          for (const auto& layer : entry["layers"]) {
            if (!layer.is_object()) continue;
            const engine::Vector2 shape = pair(layer, "size");
            const float radius = layer.contains("radius") ? number(layer["radius"]) : 0.f;
            lw = std::max({lw, shape.x, shape.x > 0.f ? 0.f : 2.f * radius});
            lh = std::max({lh, shape.y, shape.y > 0.f ? 0.f : 2.f * radius});
            if (layer.contains("stroke") && layer["stroke"].is_object() && layer["stroke"].contains("width"))
              stroke = std::max(stroke, number(layer["stroke"]["width"]));
          }
          if (lw <= 0.f || lh <= 0.f) continue;
          out[entry["name"].get<std::string>()] = {
              {std::max(0.f, (w - lw) / 2.f) + stroke, std::max(0.f, (h - lh) / 2.f) + stroke}, {w, h}};
        }
      }
      return out;
    }();
    const auto it = insets.find(sprite);
    return it == insets.end() ? Painted{} : it->second;
  }

  // Screen pixels between the rectangle of `back` and the inner edge of the outline it draws.
  static engine::Vector2 OutlineInset(const Item& back) {
    const auto* image = dynamic_cast<const engine::UIImage*>(back.graphic);
    if (!image) return {};
    const Painted painted = PaintedInset(image->GetSprite().Name());
    const engine::Vector2 inset = painted.inset;
    const auto* rect = back.object->GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rect->Size();
    if (size.x <= 0.f || size.y <= 0.f) return {};
    const float k = back.rect.width / size.x;  // screen pixels per canvas unit
    if (image->GetType() == engine::UIImage::Type::Sliced) return {inset.x * k, inset.y * k};
    const engine::Vector2 native = painted.size;
    if (native.x <= 0.f || native.y <= 0.f) return {};
    return {inset.x * back.rect.width / native.x, inset.y * back.rect.height / native.y};
  }

  // The lines keep clear of the outline of what they are drawn on: the last graphic of their
  // layer drawn before them under the middle of the lines.
  void CheckInsideBackground(const Item& item, std::size_t index, const std::string& shown) {
    constexpr float kMargin = 4.f;
    // A drop shadow sits offset from its label by design.
    if (item.clipped || item.object->Name().ends_with("Shadow")) return;
    const engine::Vector2 middle{item.ink.x + item.ink.width * 0.5f, item.ink.y + item.ink.height * 0.5f};
    for (std::size_t i = index; i-- > 0;) {
      const Item& back = items_[i];
      if (back.text || back.layer != item.layer) continue;
      const engine::Rect& r = back.rect;
      if (middle.x < r.x || middle.x > r.x + r.width || middle.y < r.y || middle.y > r.y + r.height) continue;
      if (back.clipped) return;
      const engine::Vector2 edge = OutlineInset(back);
      const float mx = edge.x + kMargin, my = edge.y + kMargin;
      const engine::Rect inner{r.x + mx, r.y + my, r.width - 2 * mx, r.height - 2 * my};
      if (!Contains(inner, item.ink))
        Fault(item, fmt::format("{} reaches the border of {} {} (lines at {})", shown, PathOf(back.object), Describe(r),
                                Describe(item.ink)));
      return;
    }
  }

  void CheckOnScreen(const Item& item) {
    if (!Contains(screenRect_, item.rect)) Fault(item, "is not wholly on screen " + Describe(screenRect_));
  }

  // A label drawn over its own drop shadow: the same words, from the same parent.
  static bool IsShadowOf(const Item& under, const Item& over) {
    return under.text && over.text && under.text->GetText() == over.text->GetText() &&
           (under.object->Parent() == over.object->Parent() || under.object->Parent() == over.object);
  }

  // Whatever is drawn after a button or a text and overlaps it must be part of it, or a layer above.
  void CheckCovers() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const Item& under = items_[i];
      if (!under.text && !under.button) continue;
      const engine::GameObject* own = under.button ? under.button : under.object;
      // An animated skeleton moves past its rectangle's neighbours: it may not reach a button or a
      // text of its layer in either order.
      for (std::size_t j = 0; j < i; ++j) {
        const Item& effect = items_[j];
        if (effect.layer != under.layer || effect.object->Name() != engine::UISkeletonVisual::kChildName) continue;
        const engine::Rect shared = Intersection(under.ink, effect.rect);
        if (shared.width < 2.f || shared.height < 2.f) continue;
        Fault(under, fmt::format("is crossed by the animation {} {}", PathOf(effect.object), Describe(effect.rect)));
      }
      for (std::size_t j = i + 1; j < items_.size(); ++j) {
        const Item& over = items_[j];
        if (over.rank > under.rank || (over.rank == under.rank && over.layer != under.layer)) continue;
        if (IsBelow(over.object, own) || allowed_.count(over.object->Name()) || IsShadowOf(under, over)) continue;
        if (over.object->Name() == engine::UISkeletonVisual::kChildName && over.layer == under.layer) continue;
        const engine::Rect shared = Intersection(under.ink, over.ink);
        if (shared.width < 2.f || shared.height < 2.f) continue;
        Fault(under, fmt::format("is covered by {} {}", PathOf(over.object), Describe(over.rect)));
      }
    }
  }

  Allowed allowed_;
  std::string screen_;
  engine::Rect screenRect_;
  std::vector<Item> items_;
  std::vector<std::string> problems_;
};
