/*
 * Resizes a rectangle to the minimum or preferred size of the content on the same object. The two
 * SetLayout methods are entry points for one axis each and share Fit, which asks LayoutRebuilder
 * for the size and writes it to the RectTransform.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/content/PrefabContext.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<EnumName<ContentSizeFitter::FitMode>, 3> kModes = {
    {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
     {"MinSize", ContentSizeFitter::FitMode::MinSize},
     {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}}};

void Fit(Component& self, ContentSizeFitter::FitMode mode, RectTransform::Axis axis) {
  // An unconstrained axis keeps whatever size it already has.
  if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
  auto* rt = dynamic_cast<RectTransform*>(self.transform());
  if (!rt || !self.gameObject()) return;
  const float size = mode == ContentSizeFitter::FitMode::MinSize
                         ? LayoutRebuilder::GetMinSize(*self.gameObject(), axis)
                         : LayoutRebuilder::GetPreferredSize(*self.gameObject(), axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}
}  // namespace

// Registered on construction, whatever the fit modes are, so changing a mode later needs no
// further registration.
ContentSizeFitter::ContentSizeFitter() { LayoutRebuilder::Track(*this); }

// The axes are separate calls, so a caller can settle the width before the height is measured,
// which matters where height depends on width.
void ContentSizeFitter::SetLayoutHorizontal() { Fit(*this, horizontal_, RectTransform::Axis::Horizontal); }
void ContentSizeFitter::SetLayoutVertical() { Fit(*this, vertical_, RectTransform::Axis::Vertical); }

void ContentSizeFitter::Deserialize(const Json& fields, PrefabContext& context) {
  context.ReadEnum(fields, "horizontalFit", horizontal_, std::span<const EnumName<FitMode>>(kModes));
  context.ReadEnum(fields, "verticalFit", vertical_, std::span<const EnumName<FitMode>>(kModes));
}

}  // namespace engine
