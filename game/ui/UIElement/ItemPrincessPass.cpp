/*
 * Binds one pass row, with its normal and vip cells, to the popup that owns the player's pass
 * level. SetData subscribes UpdateState to the popup's OnUpdated event, so the row redraws
 * whenever that fires. A click goes through OnClickReceive, which marks the cell as claimed and
 * hands the reward to the popup.
 */
#include "game/ui/UIElement/ItemPrincessPass.h"

#include <string>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/UserData.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/UIElement/ContentPrincensPass.h"

void ItemPrincessPass::SetData(const PrincessPassDataSO& data, int index, PrincessPassPopup* popup) {
  // Has to run before _controller changes, since it removes the handler from the popup stored
  // there. Rebinding to the same popup would otherwise subscribe twice.
  Unsubscribe();
  _data = data;
  _controller = popup;
  if (popup) popup->OnUpdated.Add(this, &ItemPrincessPass::UpdateState);
  // Rows are indexed from zero and levels from one, so index 0 is level 1.
  _level = index + 1;
  if (engine::Text* text = _textLevel.Get()) text->SetText(std::to_string(_level));
  UpdateState();
}

void ItemPrincessPass::UpdateState() {
  PrincessPassPopup* popup = _controller.Get();
  if (!popup) return;
  const bool unlocked = popup->Level() >= _level;
  if (engine::GameObject* frame = _frameCompleted.Get()) frame->SetActive(unlocked);
  if (ContentPrincensPass* cell = _contentNormal.Get())
    cell->SetData(_data.NormalContent(), _level, unlocked, popup->IsVipPass());
  if (ContentPrincensPass* cell = _contentVip.Get())
    cell->SetData(_data.VipContent(), _level, unlocked, popup->IsVipPass());
}

// Track 0 is the normal cell; any other number selects the vip cell.
ContentPrincensPass* ItemPrincessPass::Cell(int track) const {
  return track == 0 ? _contentNormal.Get() : _contentVip.Get();
}

void ItemPrincessPass::OnClickReceive(int track) {
  ContentPrincensPass* cell = Cell(track);
  PrincessPassPopup* popup = _controller.Get();
  if (!cell || !popup || cell->IsReceived()) return;
  // Copied so that the reward passed on doesn't depend on the cell after its claim.
  const PrincessPassContent content = cell->Data();
  // The claim and every part of its reward are one action: a claim on disk is always a paid reward.
  UserData::Transaction claim;
  // The transaction object lives until the function returns, so the stored claim and the payout
  // below both fall within its scope.
  if (!cell->OnReceived()) return;
  popup->OnClaimReward(content.RewardData(), cell->transform(), content.ChestTiers());
}

// The popup may outlive the row and must not keep a handler to it.
void ItemPrincessPass::OnDestroy() { Unsubscribe(); }

void ItemPrincessPass::Unsubscribe() {
  if (PrincessPassPopup* popup = _controller.Get()) popup->OnUpdated.Remove(this, &ItemPrincessPass::UpdateState);
}

void ItemPrincessPass::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_textLevel));
  context.Read(fields, FIELD(_contentNormal));
  context.Read(fields, FIELD(_contentVip));
  context.Read(fields, FIELD(_frameCompleted));
}
