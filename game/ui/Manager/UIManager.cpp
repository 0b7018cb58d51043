#include "game/ui/Manager/UIManager.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/ProfileKeys.h"
#include "game/core/Configs/Sounds.h"
#include "game/gameplay/ScreenRequests.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "game/core/DataAssets/RewardData.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/ui/Popups/DailyRewardPopup.h"
#include "game/ui/Popups/OpenChestPopup.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/Popups/PrincessPassPurchasePopup.h"
#include "game/ui/Popups/UpgradePopup.h"
#include "game/ui/Popups/ContinuePopup.h"
#include "game/ui/Popups/GetMoreBoosterPopup.h"
#include "game/ui/Popups/GiveUpPopup.h"
#include "game/ui/Popups/LosePopup.h"
#include "game/ui/Popups/PausePopup.h"
#include "game/ui/Popups/RatingPopup.h"
#include "game/ui/Popups/RefillPopup.h"
#include "game/ui/Popups/ReplayPopup.h"
#include "game/ui/Popups/RewardAltOfferPopup.h"
#include "game/ui/Popups/SettingPopup.h"
#include "game/ui/Popups/ShopPopup.h"
#include "game/ui/Popups/UnlockSlotPopup.h"
#include "game/ui/Popups/WinPopup.h"
#include "game/ui/UIElement/AnimateText.h"
#include "game/ui/UIElement/FlyItem.h"
#include "game/ui/UIElement/LoadingScreen.h"
#include "game/ui/UIElement/SwitchScene.h"
#include "game/ui/UIElement/Toast.h"
#include "game/core/UserData.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "sdk/VL_Data.h"

namespace {

// A point inside the unit circle, evenly spread over its area.
engine::Vector2 InsideUnitCircle() {
  const float angle = engine::Random::Range(0.f, 6.2831853f);
  const float radius = std::sqrt(engine::Random::Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::vector<engine::BezierSegment> FlyPath(engine::Vector3 start, engine::Vector3 destination) {
  const engine::Vector3 bend{(destination.x + start.x) / 2.f, start.y - 2.f, 0.f};
  return {{bend, destination, destination}};
}

}  // namespace

void UIManager::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, "_toast", _toast);
  context.Read(fields, "_popupParent", _popupParent);
  context.Read(fields, "_overlayParent", _overlayParent);
  context.Read(fields, "_coinText", _coinText);
  context.Read(fields, "_dragonOrbText", _dragonOrbText);
  context.Read(fields, "_heartText", _heartText);
  context.Read(fields, "_popupUI", _popupUI);
  context.Read(fields, "_overlayUI", _overlayUI);
  context.Read(fields, "_topBarObj", _topBarObj);
  context.Read(fields, "_loadingScreen", _loadingScreen);
  context.Read(fields, "_targetIcons", _targetIcons);
  context.Read(fields, "_flyItem_Pref", _flyItem_Pref);
  context.Read(fields, "_flyItemHolder", _flyItemHolder);
  context.Read(fields, "_switchScene", _switchScene);
  context.Read(fields, "_coinParticle", _coinParticle);
  context.Read(fields, "_splashCover", splashCover_);
}

void UIManager::Start() {
  _coinPool.clear();
  _isDoneLoad = false;
  if (AnimateText* coins = _coinText.Get()) coins->SetText(UserData::Coin(), false);
  ShowLoading();
}

void UIManager::OnEnable() { EventManager::OnCoinChanged.Add(this, &UIManager::UpdateCoinText); }

void UIManager::OnDisable() { EventManager::OnCoinChanged.Remove(this, &UIManager::UpdateCoinText); }

engine::Transform* UIManager::PopupParent(bool onOverlay) const {
  engine::Transform* parent = onOverlay ? _overlayParent.Get() : _popupParent.Get();
  return parent ? parent : transform();
}

void UIManager::StartOpening(Popup& popup, Opening opening) {
  switch (opening) {
    case Opening::Pop:
      popup.OnShow();
      break;
    case Opening::FadeIn:
      popup.OnFadeIn(nullptr);
      break;
    case Opening::ScaleIn:
      break;
  }
}

void UIManager::ShowPausePopup() {
  BarsKeeper keeper(*this);
  if (auto* pause =
          dynamic_cast<PausePopup*>(keeper.Keep(ShowPopup(_pausePopup, "Popups/PausePopup", Opening::FadeIn))))
    pause->SetupPausePopup();
}

void UIManager::ShowReplayPopup() {
  BarsKeeper keeper(*this);
  if (auto* replay =
          dynamic_cast<ReplayPopup*>(keeper.Keep(ShowPopup(_replayPopup, "Popups/ReplayPopup", Opening::FadeIn))))
    replay->InitReplay();
}

void UIManager::ShowGiveUpPopup(Callback callback) {
  BarsKeeper keeper(*this);
  if (auto* giveUp =
          dynamic_cast<GiveUpPopup*>(keeper.Keep(ShowPopup(_giveUpPopup, "Popups/GiveUpPopup", Opening::FadeIn))))
    giveUp->InitGiveUp(std::move(callback));
}

void UIManager::ShowContinuePopup(bool isEnableUnlock) {
  BarsKeeper keeper(*this);
  auto* revive =
      dynamic_cast<ContinuePopup*>(keeper.Keep(ShowPopup(_continuePopup, "Popups/ContinuePopup", Opening::ScaleIn)));
  if (!revive) return;
  engine::Log::Infof("Continue popup, unlock offer: {}", isEnableUnlock);
  revive->InitContinue(isEnableUnlock);
}

void UIManager::ShowWinPopup() {
  BarsKeeper keeper(*this);
  if (auto* win = dynamic_cast<WinPopup*>(keeper.Keep(ShowPopup(_winPopup, "Popups/WinPopup", Opening::ScaleIn))))
    win->InitWinGame();
}

void UIManager::ShowLosePopup() {
  BarsKeeper keeper(*this);
  if (auto* lose = dynamic_cast<LosePopup*>(keeper.Keep(ShowPopup(_losePopup, "Popups/LosePopup", Opening::ScaleIn))))
    lose->InitLoseGame();
}

void UIManager::ShowSettingPopup() {
  BarsKeeper keeper(*this);
  if (SettingPopup* popup = keeper.Keep(ShowPopup(_settingPopup, "Popups/SettingPopup", Opening::FadeIn)))
    popup->SetupSettingPopup();
}

void UIManager::ShowRatingPopup() {
  BarsKeeper keeper(*this);
  keeper.Keep(ShowPopup(_ratingPopup, "Popups/RatingPopup", Opening::FadeIn));
}

void UIManager::ShowRefillPopup() {
  BarsKeeper keeper(*this);
  if (RefillPopup* popup = keeper.Keep(ShowPopup(_refillPopup, "Popups/RefillPopup", Opening::FadeIn)))
    popup->InitData();
}

void UIManager::ShowGetMoreBoosterPopup(Configs::TYPE_TOOL type) {
  BarsKeeper keeper(*this);
  if (GetMoreBoosterPopup* popup =
          keeper.Keep(ShowPopup(_getMoreBoosterPopup, "Popups/GetMoreBoosterPopup", Opening::FadeIn)))
    popup->SetupGetMoreBooster(type);
}

void UIManager::ShowUnlockSlot(CannonSlot* cannonSlot) {
  BarsKeeper keeper(*this);
  if (UnlockSlotPopup* popup = keeper.Keep(ShowPopup(_unlockSlotPopup, "Popups/UnlockSlotPopup", Opening::FadeIn)))
    popup->InitData(cannonSlot);
}

void UIManager::ShowRewardAltOfferPopup(Callback callbackReward) {
  BarsKeeper keeper(*this);
  if (RewardAltOfferPopup* popup =
          keeper.Keep(ShowPopup(_rewardAltOfferPopup, "Popups/RewardAltOfferPopup", Opening::FadeIn)))
    popup->SetInfo(std::move(callbackReward));
}

void UIManager::ShowDailyRewardPopup() {
  BarsKeeper keeper(*this);
  if (auto* popup = dynamic_cast<DailyRewardPopup*>(
          keeper.Keep(ShowPopup(_dailyRewardPopup, "Popups/DailyRewardPopup", Opening::Pop))))
    popup->SetupDailyRewardPopup();
}

void UIManager::ShowUpgradePopup() {
  BarsKeeper keeper(*this);
  if (auto* popup =
          dynamic_cast<UpgradePopup*>(keeper.Keep(ShowPopup(_upgradePopup, "Popups/UpgradePopup", Opening::FadeIn))))
    popup->SetupUpgradePopup();
}

void UIManager::ShowShopPopup(bool isShowCoin) {
  BarsKeeper keeper(*this);
  ShopPopup* popup = keeper.Keep(ShowPopup(_shopPopup, "Popups/ShopPopup", Opening::FadeIn));
  if (!popup) return;
  popup->SetupShopPopup(isShowCoin);
  ShowTopBar(2, 3);
}

void UIManager::ShowPrincessPassIntroPopup() {
  BarsKeeper keeper(*this);
  if (keeper.Keep(ShowPopup(_princessPassIntroPopup, "Popups/PrincessPassIntroPopup", Opening::Pop))) ShowTopBar(2, 3);
}

void UIManager::ShowPrincessPassPopup() {
  BarsKeeper keeper(*this);
  Popup* shown = keeper.Keep(ShowPopup(_princessPassPopup, "Popups/PrincessPassPopup", Opening::FadeIn));
  if (!shown) return;
  if (auto* pass = dynamic_cast<::PrincessPassPopup*>(shown)) pass->SetupPass();
  ShowTopBar(2, 3);
}

void UIManager::ShowPrincessPassPurchasePopup() {
  BarsKeeper keeper(*this);
  Popup* shown =
      keeper.Keep(ShowPopup(_princessPassPurchasePopup, "Popups/PrincessPassPurchasePopup", Opening::FadeIn));
  if (!shown) return;
  if (auto* purchase = dynamic_cast<PrincessPassPurchasePopup*>(shown)) purchase->SetupPurchasePopup();
  ShowTopBar(2, 3);
}

void UIManager::ShowOpenChestPopup(std::vector<RewardData> data, int chestTiers) {
  BarsKeeper keeper(*this);
  if (auto* chest = dynamic_cast<OpenChestPopup*>(
          keeper.Keep(ShowPopup(_openChestPopup, "Popups/OpenChestPopup", Opening::FadeIn, true))))
    chest->SetInfo(data, chestTiers);
}

LoadingScreen* UIManager::GetLoadingScreen() const { return _loadingScreen.Get(); }

SwitchScene* UIManager::GetSwitchScene() const { return _switchScene.Get(); }

AnimateText* UIManager::CoinText() const { return _coinText.Get(); }

AnimateText* UIManager::HeartText() const { return _heartText.Get(); }

AnimateText* UIManager::DragonOrbText() const { return _dragonOrbText.Get(); }

engine::GameObject* UIManager::TopBar(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _topBarObj.size()) return nullptr;
  return _topBarObj[static_cast<std::size_t>(index)].Get();
}

std::vector<bool> UIManager::BarStates() const {
  std::vector<bool> states;
  for (const auto& ref : _topBarObj) states.push_back(ref && ref->ActiveSelf());
  return states;
}

void UIManager::KeepBars(Popup* popup, const std::vector<bool>& before) {
  if (!popup || BarStates() == before) return;
  for (const KeptBars& kept : keptBars_)
    if (kept.popup.Get() == popup) return;  // shown again while open: the bars before its first show stay
  keptBars_.push_back({engine::Ref<Popup>(popup), before});
}

void UIManager::RestoreBarsOf(const Popup& popup) {
  auto it = std::find_if(keptBars_.begin(), keptBars_.end(),
                         [&](const KeptBars& kept) { return kept.popup.Get() == &popup; });
  if (it == keptBars_.end()) return;
  if (std::next(it) != keptBars_.end()) {
    // A popup shown over it changed the bars since; it gives back what this one found.
    std::next(it)->before = it->before;
  } else {
    for (std::size_t i = 0; i < _topBarObj.size() && i < it->before.size(); ++i)
      if (engine::GameObject* bar = _topBarObj[i].Get()) bar->SetActive(it->before[i]);
  }
  keptBars_.erase(it);
}

void UIManager::ShowTopBar(int obj) {
  for (std::size_t i = 0; i < _topBarObj.size(); ++i)
    if (engine::GameObject* bar = _topBarObj[i].Get()) bar->SetActive(static_cast<int>(i) == obj);
}

void UIManager::ShowTopBar(int obj1, int obj2) {
  for (std::size_t i = 0; i < _topBarObj.size(); ++i) {
    const int index = static_cast<int>(i);
    if (engine::GameObject* bar = _topBarObj[i].Get()) bar->SetActive(index == obj1 || index == obj2);
  }
}

void UIManager::ShowTopBar(bool isShow) {
  for (const auto& ref : _topBarObj)
    if (engine::GameObject* bar = ref.Get()) bar->SetActive(isShow);
}

void UIManager::UpdateCoinText() {
  if (AnimateText* coins = _coinText.Get()) coins->SetText(UserData::Coin(), true);
  GetMoreBoosterPopup* booster = _getMoreBoosterPopup.Get();
  if (booster && booster->gameObject()->ActiveInHierarchy()) booster->CheckBtnBuyCoinState();
}

void UIManager::UpdateHeartText() {
  if (AnimateText* hearts = _heartText.Get()) hearts->SetText(UserData::Heart(), false);
}

void UIManager::UpdateDragonOrbText() {
  if (AnimateText* orbs = _dragonOrbText.Get()) orbs->SetText(UserData::DragonOrb(), true);
}

int UIManager::IdleFlyItems() const {
  return static_cast<int>(std::count_if(_coinPool.begin(), _coinPool.end(), [](const auto& item) { return item.IsAlive(); }));
}

void UIManager::ShowFlyItemEffect(Configs::FLY_ITEM_TYPE type, engine::Vector3 beginPos, int numberItem) {
  const auto slot = static_cast<std::size_t>(type);
  engine::Transform* target = slot < _targetIcons.size() ? _targetIcons[slot].Get() : nullptr;
  if (type == Configs::FLY_ITEM_TYPE::COIN) {
    if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::COIN, 1.f);
  } else if (type == Configs::FLY_ITEM_TYPE::DRAGON_ORB) {
    UpdateDragonOrbText();
  }
  if (!target) {
    engine::Log::Warningf("UIManager: no counter icon to fly item type {} to", static_cast<int>(type));
    return;
  }
  const engine::Vector3 destination = target->Position();
  const int count = std::clamp(numberItem, 1, MAX_FLY_ITEMS);
  for (int i = 0; i < count; ++i) {
    engine::Vector3 start = beginPos;
    if (i != 1) {
      const engine::Vector2 jitter = InsideUnitCircle() * FLY_JITTER;
      start.x += jitter.x;
      start.y += jitter.y;
    }
    if (type == Configs::FLY_ITEM_TYPE::COIN && i == 1) StartCoinParticle(start, destination);
    FlyOne(type, start, destination, i);
  }
}

void UIManager::StartCoinParticle(engine::Vector3 start, engine::Vector3 destination) {
  if (!_coinParticle) return;
  engine::GameObject* particle = engine::Instantiate(*_coinParticle, _flyItemHolder.Get());
  if (!particle) return;
  particle->transform()->SetPosition(start);
  engine::Ref<engine::GameObject> ref(particle);
  engine::Tweens::BezierPath(particle->transform(), FlyPath(start, destination), FLY_DURATION)
      .SetEase(engine::Ease::InSine)
      .SetDelay(FLY_STAGGER)
      .OnComplete([ref] {
        // Its sparks fade out where they are before the object goes.
        if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go, 0.5f);
      });
}

FlyItem* UIManager::TakeFlyItem() {
  while (!_coinPool.empty()) {
    engine::Ref<FlyItem> item = _coinPool.front();
    _coinPool.pop_front();
    if (FlyItem* live = item.Get()) {
      live->gameObject()->SetActive(true);
      return live;
    }
  }
  if (!_flyItem_Pref) return nullptr;
  return engine::Instantiate<FlyItem>(*_flyItem_Pref, _flyItemHolder.Get());
}

void UIManager::FlyOne(Configs::FLY_ITEM_TYPE type, engine::Vector3 start, engine::Vector3 destination, int index) {
  FlyItem* item = TakeFlyItem();
  if (!item) {
    engine::Log::Warning("UIManager: no flying icon template");
    return;
  }
  engine::Transform* t = item->transform();
  t->SetAsLastSibling();
  t->SetLocalScale({0.f, 0.f, 0.f});
  item->SetItem(type);
  t->SetPosition(start);
  const float delay = FLY_STAGGER * static_cast<float>(index);
  engine::Ref<FlyItem> itemRef(item);
  engine::Ref<UIManager> self(this);
  engine::Tweens::BezierPath(t, FlyPath(start, destination), FLY_DURATION)
      .SetEase(engine::Ease::InSine)
      .SetDelay(delay)
      .OnComplete([itemRef, self] {
        FlyItem* done = itemRef.Get();
        if (!done) return;
        done->gameObject()->SetActive(false);
        if (UIManager* ui = self.Get()) ui->_coinPool.push_back(itemRef);
      });
  engine::Ref<engine::Transform> tRef(t);
  engine::Tweens::Scale(t, 2.f, 0.35f).SetDelay(delay).OnComplete([tRef] {
    if (engine::Transform* live = tRef.Get()) engine::Tweens::Scale(live, 1.f, 0.65f);
  });
}

void UIManager::ShowToast(std::string message) {
  if (!_allowToast) return;
  if (!_toast) {
    engine::Log::Warningf("UIManager: no toast template for '{}'", message);
    return;
  }
  engine::Canvas* overlay = _overlayUI.Get();
  Toast* toast = engine::Instantiate<Toast>(*_toast, nullptr);
  if (!toast) return;
  if (overlay) toast->transform()->SetParent(overlay->transform(), true);
  toast->transform()->SetLocalPosition({0.f, 0.f, 0.f});
  toast->ShowToast(std::move(message), TOAST_HEIGHT, TOAST_TIME);
  _allowToast = false;
  engine::Ref<UIManager> self(this);
  engine::Tweens::DelayedCall(
      self, TOAST_GAP,
      [self] {
        if (UIManager* ui = self.Get()) ui->SetAllowToast();
      },
      true);
}

void UIManager::CheckRewardAltOfferPopup(Callback callbackReward) {
  if (!VelmoraSDK::VL_Data::GetBoolData("enable_reward_alt_offer")) return;
  const std::string stored = UserData::TimeRewardAltOffer();
  if (!stored.empty()) {
    // An unreadable stored time counts as long ago: the offer is not locked out for ever.
    const engine::DateTime closed =
        engine::DateTime::ParseStoredOr(stored, engine::DateTime::Min(), Configs::TIME_REWARD_ALT_OFFER);
    const double interval = VelmoraSDK::VL_Data::GetIntData("reward_alt_offer_interval");
    if (engine::Clock::UtcNow() - closed < interval) return;
  }
  ShowRewardAltOfferPopup(std::move(callbackReward));
}

void UIManager::ShowLoading() {
  LoadingScreen* loading = _loadingScreen.Get();
  if (!loading) {
    _isDoneLoad = true;
    return;
  }
  loading->gameObject()->SetActive(true);
  loading->ShowLoading();
}

void UIManager::ShowSplash(bool isEnable, bool isFadeOut, Callback callback) {
  LoadingScreen* loading = _loadingScreen ? _loadingScreen.Get() : splashCover_.Get();
  // Without a cover there is nothing to wait for; an ad waiting on the callback must still show.
  if (!loading) {
    if (callback) callback();
    return;
  }
  loading->ShowSplash(isEnable, isFadeOut, std::move(callback));
}

void UIManager::ForceDoneLoad() {
  if (LoadingScreen* loading = _loadingScreen.Get()) loading->ForceDoneLoad();
}

void UIManager::ShowSwitchScene(bool isShow, bool isAutoHide, Callback callback) {
  if (SwitchScene* switchScene = _switchScene.Get()) switchScene->ShowSwitchEffect(isShow, isAutoHide, std::move(callback));
}

void UIManager::OnClickRefill() {
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::BUTTON_UI, 1.f);
  ShowRefillPopup();
}

void UIManager::OnClickSetting() {
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::BUTTON_UI, 1.f);
  ShowSettingPopup();
}

namespace {

// Every program that can hold a UI root links this file, so the gameplay's popup requests reach it.
class PopupsSide final : public ScreenRequests::Popups {
 public:
  bool IsUp() const override { return UIManager::Instance() != nullptr; }
  void ShowToast(std::string text) override {
    if (UIManager* ui = UIManager::Instance()) ui->ShowToast(std::move(text));
  }
  void ShowSwitchScene(bool isShow, bool isAutoHide, std::function<void()> callback) override {
    if (UIManager* ui = UIManager::Instance()) ui->ShowSwitchScene(isShow, isAutoHide, std::move(callback));
  }
  void ShowWinPopup() override {
    if (UIManager* ui = UIManager::Instance()) ui->ShowWinPopup();
  }
  void ShowContinuePopup(bool isEnableUnlock) override {
    if (UIManager* ui = UIManager::Instance()) ui->ShowContinuePopup(isEnableUnlock);
  }
  void ShowUnlockSlot(CannonSlot* slot) override {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUnlockSlot(slot);
  }
};

[[maybe_unused]] const bool kPopupsSideInstalled = [] {
  static PopupsSide side;
  ScreenRequests::Install(side);
  return true;
}();

}  // namespace
