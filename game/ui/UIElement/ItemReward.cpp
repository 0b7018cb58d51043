/*
 * Pays rewards into the profile and animates the token that stands for one. GrantReward and
 * ValueText are static and use no token state, so a claim can be paid without a token. A token
 * goes through SetInfo, then MoveIn, then OnReceived: SetInfo shrinks it, caches the rectangle
 * that MoveIn measures and stores the kind that OnReceived checks.
 */
#include "game/ui/UIElement/ItemReward.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Economy.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/ui/Manager/UIManager.h"

// The header value-initialises the reward type.
static_assert(Configs::TYPE_REWARD{} == Configs::TYPE_REWARD::COIN);

namespace {

using Reward = Configs::TYPE_REWARD;

// The kill comes first because a tween left over from an earlier MoveIn would overwrite the scale
// set here.
void KillAndScale(engine::Transform* transform, float scale) {
  if (!transform) return;
  engine::Tweens::Kill(transform);
  transform->SetLocalScale({scale, scale, scale});
}

}  // namespace

void ItemReward::GrantReward(Configs::TYPE_REWARD type, int value) {
  switch (type) {
    case Reward::COIN: UserData::SetCoin(UserData::Coin() + value); break;
    case Reward::FREE_HEART_TIME: Utils::AddFreeHeartTime(value); break;
    case Reward::TOOL_SLIP: UserData::SetSlipTool(UserData::SlipTool() + value); break;
    case Reward::TOOL_SORT: UserData::SetSortTool(UserData::SortTool() + value); break;
    case Reward::TOOL_SNIPER: UserData::SetSniperTool(UserData::SniperTool() + value); break;
    case Reward::TOOL_FREEZE: UserData::SetFreezeTool(UserData::FreezeTool() + value); break;
    default: break;
  }
}

std::string ItemReward::ValueText(Configs::TYPE_REWARD type, int value) {
  return type == Reward::FREE_HEART_TIME ? fmt::format("{}H", value) : fmt::format("+{}", value);
}

void ItemReward::SetInfo(Configs::TYPE_REWARD type, int value) {
  _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  if (engine::Text* text = _textValue.Get()) text->SetText(ValueText(type, value));
  if (engine::UIImage* icon = _previews.Get()) {
    // The enum value is the position in _sprites, so that list must follow the enum's order; COIN
    // is 0 and takes the first entry. A kind past the end keeps the icon's current sprite.
    const auto index = static_cast<std::size_t>(type);
    if (index < _sprites.size()) icon->SetSprite(_sprites[index]);
    icon->SetNativeSize();
  }
  KillAndScale(_content.Get(), 0.f);
  KillAndScale(_backLight.Get(), 0.f);
  _rewardType = type;
  _rewardValue = value;
  if (engine::RectTransform* canvas = _canvas.Get()) {
    canvas->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    canvas->SetAnchoredPosition({0.f, 0.f});
    canvas->SetSizeDelta({0.f, 0.f});
  }
}

void ItemReward::MoveIn(engine::Vector3 start, float delay) {
  engine::Transform* content = _content.Get();
  if (!content) return;
  // The start is a world position while the jump ends at the local origin, so the token lands on
  // its own parent wherever that lies.
  content->SetPosition(start);
  engine::Tweens::LocalJump(content, {0.f, 0.f, 0.f}, 20.f, 1, 0.5f).SetDelay(delay);
  const float width = _rectTransform ? _rectTransform->Size().x : MAX_WIDTH;
  // Shrinks the token for narrow cells and never enlarges it: a width of 150 gives 150 / 200 =
  // 0.75, and 300 gives 1.5, capped to 1. Without a rectangle the width falls back to MAX_WIDTH,
  // which also gives 1.
  const float scale = std::min(width / MAX_WIDTH, 1.f);
  engine::Tweens::Scale(content, scale, 0.75f).SetEase(engine::Ease::OutBack).SetDelay(delay);
  // The extra 0.5 s waits out the jump, so the light grows once the token has landed.
  if (engine::Transform* light = _backLight.Get()) engine::Tweens::Scale(light, 1.f, 0.35f).SetDelay(delay + 0.5f);
}

void ItemReward::OnReceived() {
  if (_rewardType == Reward::COIN) {
    if (UIManager* ui = Singleton<UIManager>::Instance())
      ui->ShowFlyItemEffect(Configs::FLY_ITEM_TYPE::COIN, transform()->Position(), 5);
  }
  if (engine::Transform* content = _content.Get()) {
    // A token collected while still flying in has MoveIn tweens running; they would fight the
    // shrink over the same scale.
    engine::Tweens::Kill(content);
    engine::Tweens::Scale(content, 0.f, 0.5f).SetEase(engine::Ease::InBack);
  }
  if (engine::Transform* light = _backLight.Get()) {
    engine::Tweens::Kill(light);
    engine::Tweens::Scale(light, 0.f, 0.5f);
  }
}

void ItemReward::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_content));
  context.Read(fields, FIELD(_previews));
  context.Read(fields, FIELD(_textValue));
  context.Read(fields, FIELD(_backLight));
  context.Read(fields, FIELD(_sprites));
  context.Read(fields, FIELD(_canvas));
}
