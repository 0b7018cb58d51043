#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ImageMesh.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sprite (or a plain coloured quad) stretched, nine-sliced or partly filled over its rectangle.
// Registered for prefabs as "Image" (engine::Image is the render module's pixel buffer).
class UIImage : public Graphic, public ILayoutElement {
 public:
  using Type = ImageMesh::Type;
  using FillMethod = ImageMesh::FillMethod;

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  // By atlas name; a missing name shows the placeholder with one warning.
  void SetSprite(std::string_view name);

  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int FillOrigin() const { return fillOrigin_; }  // see ImageMesh::Params::fillOrigin
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on) { fillCenter_ = on; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float m);

  // Sizes the rectangle to the sprite's pixels (canvas units at the scaler's reference density).
  void SetNativeSize();

  // Integer properties of the image's material. Only the "Greyscale" material reads one: its
  // "_IsEnable" draws the sprite desaturated while non-zero.
  const std::string& Material() const { return material_; }
  void SetMaterial(std::string name) { material_ = std::move(name); }
  void SetMaterialInt(std::string_view name, int value);
  int GetMaterialInt(std::string_view name) const;  // 0 when unset
  bool DrawsGrey() const;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  void Draw(const DrawContext& context, DrawList& list) override;

  // Fields: "sprite" (atlas name), "color", "raycastTarget", "type" ("Simple" | "Sliced" |
  // "Filled"), "fillMethod" ("Horizontal" | "Vertical" | "Radial90" | "Radial180" | "Radial360"),
  // "fillOrigin", "fillClockwise", "fillAmount", "fillCenter", "preserveAspect",
  // "pixelsPerUnitMultiplier", "material" (name), "materialInts" ({ "_IsEnable": 1 }).
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  Vector2 NativeSize() const;
  float UnitsPerSpritePixel() const;

  Sprite sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.f;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float pixelsPerUnitMultiplier_ = 1.f;
  std::string material_;
  std::map<std::string, int, std::less<>> materialInts_;
  // The last mesh drawn and what it was built from: rebuilt only when that changes.
  std::vector<ImageMesh::Piece> mesh_;
  std::optional<ImageMesh::Params> meshParams_;
};

}  // namespace engine
