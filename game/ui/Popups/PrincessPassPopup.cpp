/*
 * Shows the season pass: its rows, the progress and lock bars, the time left and the claiming of
 * rewards. SetupPass is the entry point and can be repeated; it reads the saved level and premium
 * state, builds the rows on the first run only, and refreshes the rest. Skipping a tier changes
 * the saved data and then calls SetupPass again. Claims are paid into the user's data first and
 * only then shown, either by the chest popup or by a single token over a mask.
 */
#include "game/ui/Popups/PrincessPassPopup.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/UIHelpers.h"
#include "game/core/UserData.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/OpenChestPopup.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/UIElement/ItemPrincessPass.h"
#include "game/ui/UIElement/ItemReward.h"
#include "game/ui/UIElement/Timer.h"

const PopupRegistration<PrincessPassPopup> PrincessPassPopup::REGISTRATION{
    "PrincessPassPopup",
    {.opening = PopupOpening::FadeIn,
     .pauses = false,
     .canvas = PopupCanvas::Popups,
     .topBars = PopupInfo::HEART_AND_COIN_BARS},
    {{"OnClickBuyPremium", &PrincessPassPopup::OnClickBuyPremium},
     {"OnClickClose", &PrincessPassPopup::OnClickClose},
     {"OnClickSkipTiers", &PrincessPassPopup::OnClickSkipTiers},
     {"OnTimeOut", &PrincessPassPopup::OnTimeOut}}};

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr float SINGLE_REWARD_TIME = 1.5f;

// The group is held by Ref, so a step that runs after its destruction does nothing. Passing it as
// the tween's target is what lets Kill(_maskReward) find the fade.
engine::TweenHandle FadeGroup(const engine::Ref<engine::CanvasGroup>& group, float alpha, float duration) {
  return engine::Tweens::To(
      group, [group] { return group ? group->Alpha() : 0.f; },
      [group](float value) {
        if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(value);
      },
      alpha, duration);
}

}  // namespace

void PrincessPassPopup::SetupPass() {
  _level = UserData::PrincessPassLevel();
  // Must precede PlaceBars, which counts the children of the content.
  BuildRowsOnce();
  // Offered only below the top level, since OnClickSkipTiers raises the level by one.
  UIHelpers::SetActive(_btnSkipTiers, _level < Configs::PRINCESS_PASS_MAX_LEVEL);
  UIHelpers::SetActive(_skipTiersTitle, _level < Configs::PRINCESS_PASS_MAX_LEVEL);
  _isVipPass = UserData::IsPrincessVipPass();
  UIHelpers::SetActive(_btnPremium, !_isVipPass);
  PlaceBars();
  UpdateTime();
  // Emitted last, so listeners find _level and _isVipPass already up to date.
  OnUpdated.Emit();
}

engine::ScrollRect* PrincessPassPopup::ScrollRect() const { return _scrollRect.Get(); }

void PrincessPassPopup::BuildRowsOnce() {
  if (_isInit) return;
  InitPass();
  // Set even when InitPass returned early, so the rows are attempted once per popup instance.
  _isInit = true;
}

void PrincessPassPopup::InitPass() {
  engine::ScrollRect* scroll = _scrollRect.Get();
  engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content || !_data || !_prefItemPass) {
    engine::Log::Warning("PrincessPassPopup: no rows to build (content, data or row template missing)");
    return;
  }
  for (std::size_t i = 0; i < _data->size(); ++i) {
    ItemPrincessPass* row = engine::Instantiate<ItemPrincessPass>(*_prefItemPass, content);
    // Each row receives its zero-based position in the data and a pointer back to this popup.
    if (row) row->SetData((*_data)[i], static_cast<int>(i), this);
  }
}

void PrincessPassPopup::PlaceBars() {
  engine::ScrollRect* scroll = _scrollRect.Get();
  engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return;
  const float level = static_cast<float>(_level);
  if (engine::RectTransform* lock = _horizonLock.Get()) {
    // Counts every child of the content, not just the rows built here, so adding a child moves the
    // bar.
    const float n = static_cast<float>(content->ChildCount());
    const auto* layout = content->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
    const float top = layout ? layout->GetPadding().top : 0.f;
    // Simplifies to BASE_HEIGHT * (2 * level - n + 2) - top / 2, so each level moves the bar by
    // two base heights. With n = 10, level = 4 and top = 20 the height terms cancel and y is -10.
    const float y = -BASE_HEIGHT * (n - level - 1.f) - top / 2.f + BASE_HEIGHT * level + BASE_HEIGHT;
    lock->SetAnchoredPosition({0.f, y});
  }
  // The length is (2 * level - 1) base heights: one at level 1, seven at level 4.
  if (engine::RectTransform* progress = _verticalProgress.Get())
    progress->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        2.f * BASE_HEIGHT * (level - 1.f) + BASE_HEIGHT);
  if (engine::RectTransform* lock = _horizonLock.Get()) {
    // Last among its siblings, so that it is drawn over those before it.
    lock->SetAsLastSibling();
    // With every tier reached nothing is locked: a bar would sit above the last tier.
    lock->gameObject()->SetActive(_level < Configs::PRINCESS_PASS_MAX_LEVEL);
  }
}

void PrincessPassPopup::UpdateTime() {
  const engine::DateTime now = engine::Clock::UtcNow();
  // The first visit starts the season by storing an end date SEASON_DAYS from now; later visits
  // find it and keep it.
  if (UserData::PrincessPassTime().empty()) UserData::SetPrincessPassTime(now.AddDays(SEASON_DAYS).Format());
  const std::optional<engine::DateTime> end = engine::DateTime::Parse(UserData::PrincessPassTime());
  // An end date that cannot be parsed counts as 0 seconds left. That is not below zero, so it
  // takes the timer branch, not the ended one.
  const double left = end ? *end - now : 0.0;
  if (left < 0.0) {
    ShowSeasonEnded(true);
    return;
  }
  ShowSeasonEnded(false);
  engine::Text* days = _textDays.Get();
  Timer* timer = _timer.Get();
  if (left > SECONDS_PER_DAY) {
    if (days) {
      days->gameObject()->SetActive(true);
      // Rounds up: 90000 s is 1.04 days and reads "2 days". Exactly 86400 s is not above the limit
      // and goes to the timer instead.
      days->SetText(fmt::format("{} days", static_cast<int>(std::ceil(left / SECONDS_PER_DAY))));
    }
    if (timer) timer->gameObject()->SetActive(false);
    return;
  }
  if (timer) {
    timer->gameObject()->SetActive(true);
    timer->SetTimer(static_cast<int>(left));
  }
  if (days) days->gameObject()->SetActive(false);
}

// Entry 0 is visible while the season runs and entry 1 once it has ended; a shorter list simply
// has less to switch.
void PrincessPassPopup::ShowSeasonEnded(bool ended) {
  if (!_seasonTimeGroup.empty()) UIHelpers::SetActive(_seasonTimeGroup[0], !ended);
  if (_seasonTimeGroup.size() > 1) UIHelpers::SetActive(_seasonTimeGroup[1], ended);
}

void PrincessPassPopup::OnTimeOut() { ShowSeasonEnded(true); }

void PrincessPassPopup::OnClickBuyPremium() {
  UIHelpers::PlayClickSound();
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowPrincessPassPurchasePopup();
}

void PrincessPassPopup::OnClickClose() {
  UIHelpers::PlayClickSound();
  OnClickHide(true, nullptr);
}

void PrincessPassPopup::OnClickSkipTiers() {
  UIHelpers::PlayClickSound();
  // Checked before anything is written, so a refused purchase leaves both coins and level
  // unchanged.
  if (UserData::Coin() < SKIP_TIERS_COST) {
    if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowToast("Not enogh coins");
    return;
  }
  {
    // The coin and level writes share this object's lifetime, and the block ends it before
    // SetupPass reads the new level.
    UserData::Transaction purchase;
    UserData::SetCoin(UserData::Coin() - SKIP_TIERS_COST);
    UserData::SetPrincessPassLevel(UserData::PrincessPassLevel() + 1);
  }
  SetupPass();
}

void PrincessPassPopup::OnClaimReward(const std::vector<RewardData>& rewards, engine::Transform* target,
                                      Configs::CHEST_TIERS chestTiers) {
  if (rewards.empty()) return;
  if (chestTiers != Configs::CHEST_TIERS::NONE) {
    // The random entries are split once, and the same list is both paid and shown. Splitting again
    // for the popup could show boosters other than those granted.
    const std::vector<RewardData> chest = OpenChestPopup::SplitRandomRewards(rewards);
    for (const RewardData& reward : chest) ItemReward::GrantReward(reward.TypeReward(), reward.Value());
    if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowOpenChestPopup(chest, static_cast<int>(chestTiers));
    return;
  }
  // Outside a chest only the first entry is paid and shown.
  ItemReward::GrantReward(rewards.front().TypeReward(), rewards.front().Value());
  ShowSingleReward(rewards.front(), target);
}

void PrincessPassPopup::ShowSingleReward(const RewardData& reward, engine::Transform* target) {
  if (engine::CanvasGroup* mask = _maskReward.Get()) {
    // A fade-out from an earlier claim may still be running; its completion would deactivate the
    // mask that is being shown now.
    engine::Tweens::Kill(_maskReward);
    mask->gameObject()->SetActive(true);
    FadeGroup(_maskReward, 1.f, 0.25f);
  }
  ItemReward* item = _itemReward.Get();
  if (item) {
    item->SetInfo(reward.TypeReward(), reward.Value());
    // Without a target the token's own current position is used.
    item->MoveIn(target ? target->Position() : item->transform()->Position(), 0.25f);
  }
  engine::Ref<PrincessPassPopup> self(this);
  engine::Ref<ItemReward> token(item);
  // At 1.5 s the token is received and the mask starts leaving: 0.25 s of delay plus 0.5 s of
  // fade, so it is inactive about 2.25 s after the claim. Token and popup are checked separately
  // because either may be gone by then.
  engine::Tweens::DelayedCall(
      self, SINGLE_REWARD_TIME,
      [self, token] {
        if (ItemReward* received = token.Get()) received->OnReceived();
        if (PrincessPassPopup* popup = self.Get()) popup->HideRewardMask();
      },
      true);
}

void PrincessPassPopup::HideRewardMask() {
  // A local copy for the completion to capture, so it does not need the popup to be alive.
  engine::Ref<engine::CanvasGroup> mask = _maskReward;
  if (!mask) return;
  FadeGroup(mask, 0.f, 0.5f).SetDelay(0.25f).OnComplete([mask] {
    if (engine::CanvasGroup* group = mask.Get()) group->gameObject()->SetActive(false);
  });
}

// Being virtual, this also serves the base's OnClose. The top bar and the home screen are updated
// before the closing animation starts.
void PrincessPassPopup::OnClickHide(bool isFade, std::function<void()> callback) {
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowTopBar(true);
  if (HomeUI* home = Singleton<HomeUI>::Instance()) home->CheckPrincessPass();
  Popup::OnClickHide(isFade, std::move(callback));
}

void PrincessPassPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  // InitPass needs the data, the row template and the scroll rect read here, so this has to run
  // before the first SetupPass.
  context.Read(fields, FIELD(_data));
  context.Read(fields, FIELD(_horizonLock));
  context.Read(fields, FIELD(_verticalProgress));
  context.Read(fields, FIELD(_prefItemPass));
  context.Read(fields, FIELD(_scrollRect));
  context.Read(fields, FIELD(_textDays));
  context.Read(fields, FIELD(_timer));
  context.Read(fields, FIELD(_seasonTimeGroup));
  context.Read(fields, FIELD(_itemReward));
  context.Read(fields, FIELD(_maskReward));
  context.Read(fields, FIELD(_btnPremium));
  context.Read(fields, FIELD(_btnSkipTiers));
  context.Read(fields, FIELD(_skipTiersTitle));
}
