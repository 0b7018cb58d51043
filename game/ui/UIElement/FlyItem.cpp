/*
 * Picks a flying icon by using the item type as an index into the authored sprite list, on an
 * image looked up once in Awake.
 */
#include "game/ui/UIElement/FlyItem.h"

#include <cstddef>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Economy.h"

void FlyItem::Awake() { _img = gameObject()->GetComponent<engine::UIImage>(); }

void FlyItem::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_itemSprites));
}

void FlyItem::SetItem(Configs::FLY_ITEM_TYPE type) {
  engine::UIImage* img = _img.Get();
  const auto index = static_cast<std::size_t>(type);
  // A negative type becomes a huge unsigned index and fails here too; the previous icon then
  // stays.
  if (!img || index >= _itemSprites.size()) {
    engine::Log::Warningf("FlyItem: no icon for item type {}", static_cast<int>(type));
    return;
  }
  img->SetSprite(_itemSprites[index]);
  img->SetNativeSize();
}
