/*
 * Draws a sprite or a plain quad by describing it in ImageMesh parameters, building pieces from
 * them and adding one textured quad per piece. Draw compares the parameters with the last ones and
 * rebuilds the pieces only on a difference. The native size, the preferred sizes and the scale of
 * the sprite's borders all rest on UnitsPerSpritePixel, so they stay in step.
 */
#include "engine/ui/UIImage.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GreySprites.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
constexpr std::array<EnumName<ImageMesh::Type>, 3> kTypes = {
    {{"Simple", ImageMesh::Type::Simple}, {"Sliced", ImageMesh::Type::Sliced}, {"Filled", ImageMesh::Type::Filled}}};
constexpr std::array<EnumName<ImageMesh::FillMethod>, 5> kFillMethods = {
    {{"Horizontal", ImageMesh::FillMethod::Horizontal},
     {"Vertical", ImageMesh::FillMethod::Vertical},
     {"Radial90", ImageMesh::FillMethod::Radial90},
     {"Radial180", ImageMesh::FillMethod::Radial180},
     {"Radial360", ImageMesh::FillMethod::Radial360}}};

// Uses the scaler on the root canvas, not on a nested one. Falls back to 100 when the canvas, its
// object or the scaler is missing.
float ReferencePixelsPerUnit(const Graphic& g) {
  const Canvas* canvas = g.GetCanvas();
  const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  const auto* scaler = root && root->gameObject() ? root->gameObject()->GetComponent<CanvasScaler>() : nullptr;
  return scaler ? scaler->ReferencePixelsPerUnit() : 100.f;
}
}  // namespace

void UIImage::SetSprite(std::string_view name) { sprite_ = Sprites::Get(name); }

void UIImage::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

// The lower bound keeps UnitsPerSpritePixel from dividing by zero or a negative number.
void UIImage::SetPixelsPerUnitMultiplier(float m) { pixelsPerUnitMultiplier_ = std::max(m, 0.01f); }

// With a reference of 100, a sprite of 200 pixels per unit gets 0.5, so 64 pixels span 32 units; a
// multiplier of 2 halves that to 16.
float UIImage::UnitsPerSpritePixel() const {
  if (!sprite_) return 1.f;
  return ReferencePixelsPerUnit(*this) / std::max(sprite_.PixelsPerUnit(), 1e-3f) / pixelsPerUnitMultiplier_;
}

Vector2 UIImage::NativeSize() const { return sprite_ ? sprite_.PixelSize() * UnitsPerSpritePixel() : Vector2{}; }

void UIImage::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (!rt || !sprite_) return;
  const Vector2 size = NativeSize();
  // Brings the anchors together first, so that no stretch between them adds to the size set next.
  rt->SetAnchorMax(rt->AnchorMin());
  rt->SetSizeDelta(size);
}

void UIImage::SetMaterialInt(std::string_view name, int value) {
  // The map's std::less<> lets it search by string_view; a string is built only when a name is
  // first added.
  auto it = materialInts_.find(name);
  if (it == materialInts_.end()) materialInts_.emplace(std::string(name), value);
  else it->second = value;
}

int UIImage::GetMaterialInt(std::string_view name) const {
  auto it = materialInts_.find(name);
  return it == materialInts_.end() ? 0 : it->second;
}

bool UIImage::DrawsGrey() const { return material_ == "Greyscale" && GetMaterialInt("_IsEnable") != 0; }

float UIImage::PreferredWidth() const { return NativeSize().x; }
float UIImage::PreferredHeight() const { return NativeSize().y; }

void UIImage::Draw(const DrawContext& context, DrawList& list) {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  ImageMesh::Params p;
  p.rect = rt->GetRect();
  p.pivot = rt->Pivot();
  p.type = type_;
  if (sprite_) {
    // Sizes come from sprite_ even when the grey version is drawn, so switching grey on or off
    // does not rebuild the mesh.
    p.spritePixels = sprite_.PixelSize();
    const SpriteBorder b = sprite_.Border();
    p.borderLeft = b.left;
    p.borderBottom = b.bottom;
    p.borderRight = b.right;
    p.borderTop = b.top;
    p.unitsPerPixel = UnitsPerSpritePixel();
  }
  p.fillCenter = fillCenter_;
  p.fillMethod = fillMethod_;
  p.fillOrigin = fillOrigin_;
  p.fillAmount = fillAmount_;
  p.fillClockwise = fillClockwise_;
  p.preserveAspect = preserveAspect_;
  const Color color = DrawColor(context);
  const Sprite sprite = DrawsGrey() ? GreySprites::Of(sprite_) : sprite_;
  const Rect source = sprite ? sprite.TextureRect() : Rect{};
  // meshParams_ starts empty and so differs from any `p`, which makes the first draw build. Colour
  // and the source rectangle are not in `p`: a new tint, or another sprite with the same measures,
  // reuses the mesh.
  if (meshParams_ != p) {
    ImageMesh::Build(p, mesh_);
    meshParams_ = p;
  }
  for (const ImageMesh::Piece& piece : mesh_) {
    // Piece coordinates are fractions of the sprite, mapped here into its part of the texture: in
    // a source at x 100 and 50 wide, a piece at 0.5 with width 0.5 covers 125 to 150.
    const Rect part{source.x + piece.uv.x * source.width, source.y + piece.uv.y * source.height,
                    piece.uv.width * source.width, piece.uv.height * source.height};
    list.AddQuad(sprite ? sprite.GetTexture() : nullptr, part, ScreenCorners(context, piece.local), color);
  }
}

void UIImage::Deserialize(const Json& fields, PrefabContext& context) {
  ReadGraphicFields(fields, context);
  if (std::string name; context.Read(fields, "sprite", name)) SetSprite(name);
  context.ReadEnum(fields, "type", type_, std::span<const EnumName<Type>>(kTypes));
  context.ReadEnum(fields, "fillMethod", fillMethod_, std::span<const EnumName<FillMethod>>(kFillMethods));
  context.Read(fields, "fillOrigin", fillOrigin_);
  context.Read(fields, "fillClockwise", fillClockwise_);
  // The setter clamps, so 1.4 in the data becomes 1; without the field the current amount stays.
  if (float a = fillAmount_; context.Read(fields, "fillAmount", a)) SetFillAmount(a);
  context.Read(fields, "fillCenter", fillCenter_);
  context.Read(fields, "preserveAspect", preserveAspect_);
  if (float m = pixelsPerUnitMultiplier_; context.Read(fields, "pixelsPerUnitMultiplier", m))
    SetPixelsPerUnitMultiplier(m);
  context.Read(fields, "material", material_);
  // Adds to the integers already set and overwrites equal names. Values that are not integers,
  // such as 1.0 or true, are skipped, as is the whole field when it is not an object.
  if (auto it = fields.find("materialInts"); it != fields.end() && it->is_object())
    for (const auto& [name, value] : it->items())
      if (value.is_number_integer()) SetMaterialInt(name, value.get<int>());
}

}  // namespace engine
