/*
 * Loads the layout overrides from prefab data straight into the members, whose initial values are
 * negative sizes and a cleared ignore flag.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/content/PrefabContext.h"

namespace engine {

void LayoutElement::Deserialize(const Json& fields, PrefabContext& context) {
  context.Read(fields, "ignoreLayout", ignoreLayout_);
  context.Read(fields, "minWidth", minWidth_);
  context.Read(fields, "minHeight", minHeight_);
  context.Read(fields, "preferredWidth", preferredWidth_);
  context.Read(fields, "preferredHeight", preferredHeight_);
}

}  // namespace engine
