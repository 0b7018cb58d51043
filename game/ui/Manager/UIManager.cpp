/*
 * Shows popups, counters, flying icons and toasts for one scene and remembers what has to be
 * undone afterwards. A show goes through OpenPopup, which finds or creates the popup, activates it
 * and starts its opening; the popup's own setup and its row's top bars follow, and any bar change
 * is recorded so that RestoreBarsOf can reverse it. Update uses quiet frames to build queued
 * popups into the same cache that shows read. Flying icons leave a pool and return to it when
 * their tween ends. Handles to scene objects are looked up again at each use, since the objects
 * may have been destroyed. The last part connects gameplay's requests to the current UI root.
 */
#include "game/ui/Manager/UIManager.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/ProfileKeys.h"
#include "game/core/Configs/Sounds.h"
#include "game/gameplay/ScreenRequests.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>
#include <utility>

#include "engine/content/PrefabContext.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/DataAssets/RewardData.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/UserData.h"
#include "game/ui/Popups/ContinuePopup.h"
#include "game/ui/Popups/DailyRewardPopup.h"
#include "game/ui/Popups/GetMoreBoosterPopup.h"
#include "game/ui/Popups/GiveUpPopup.h"
#include "game/ui/Popups/LosePopup.h"
#include "game/ui/Popups/OpenChestPopup.h"
#include "game/ui/Popups/PausePopup.h"
#include "game/ui/Popups/PrincessPassIntroPopup.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/Popups/PrincessPassPurchasePopup.h"
#include "game/ui/Popups/RatingPopup.h"
#include "game/ui/Popups/RefillPopup.h"
#include "game/ui/Popups/ReplayPopup.h"
#include "game/ui/Popups/RewardAltOfferPopup.h"
#include "game/ui/Popups/SettingPopup.h"
#include "game/ui/Popups/ShopPopup.h"
#include "game/ui/Popups/UnlockSlotPopup.h"
#include "game/ui/Popups/UpgradePopup.h"
#include "game/ui/Popups/WinPopup.h"
#include "game/ui/UIElement/AnimateText.h"
#include "game/ui/UIElement/FlyItem.h"
#include "game/ui/UIElement/LoadingScreen.h"
#include "game/ui/UIElement/SwitchScene.h"
#include "game/ui/UIElement/Toast.h"
#include "sdk/VL_Data.h"

namespace {

// A point inside the unit circle, evenly spread over its area.
engine::Vector2 InsideUnitCircle() {
  const float angle = engine::Random::Range(0.f, 6.2831853f);
  // The square root keeps the spread even: half the radius encloses a quarter of the area, so a
  // random value of 0.25 has to give radius 0.5. Without it, points would crowd the centre.
  const float radius = std::sqrt(engine::Random::Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

// One curve that first dips and then heads for the counter. The bend lies halfway across and 2
// units below the start: from (0, 0) to (4, 6) it is (2, -2).
std::vector<engine::BezierSegment> FlyPath(engine::Vector3 start, engine::Vector3 destination) {
  const engine::Vector3 bend{(destination.x + start.x) / 2.f, start.y - 2.f, 0.f};
  return {{bend, destination, destination}};
}

// The popup a template's root holds, for the error of a template that holds the wrong one.
std::string PopupAtRoot(const engine::GameObject& root) {
  const Popup* popup = root.GetComponent<Popup>();
  if (!popup) return "no popup";
  // Looks up the object's real class, not Popup, so the error can name the popup that was actually
  // found.
  const PopupEntry* row = PopupTable::Find(typeid(*popup));
  return row ? "a " + row->Name() : "a plain Popup";
}

}  // namespace

void UIManager::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_toast));
  context.Read(fields, FIELD(_popupParent));
  context.Read(fields, FIELD(_overlayParent));
  context.Read(fields, FIELD(_coinText));
  context.Read(fields, FIELD(_dragonOrbText));
  context.Read(fields, FIELD(_heartText));
  context.Read(fields, FIELD(_popupUI));
  context.Read(fields, FIELD(_overlayUI));
  context.Read(fields, FIELD(_topBarObj));
  context.Read(fields, FIELD(_loadingScreen));
  context.Read(fields, FIELD(_targetIcons));
  context.Read(fields, FIELD(_flyItem_Pref));
  context.Read(fields, FIELD(_flyItemHolder));
  context.Read(fields, FIELD(_switchScene));
  context.Read(fields, FIELD(_coinParticle));
  // The key is written out because the member's name differs from it.
  context.Read(fields, "_splashCover", splashCover_);
}

void UIManager::Start() {
  // Forgets the pooled handles only; no icon object is destroyed here.
  _coinPool.clear();
  // Must come before ShowLoading, which sets the flag to true when the scene has no loading
  // screen. Reset afterwards, it would stay false and Update would not build anything ahead.
  _isDoneLoad = false;
  if (AnimateText* coins = _coinText.Get()) coins->SetText(UserData::Coin(), false);
  ShowLoading();
}

// Only coins are followed by event; the heart and dragon-orb counters change when their update
// methods are called. A coin change while this component is disabled does not reach the counter
// through the event.
void UIManager::OnEnable() { EventManager::OnCoinChanged.Add(this, &UIManager::UpdateCoinText); }

void UIManager::OnDisable() { EventManager::OnCoinChanged.Remove(this, &UIManager::UpdateCoinText); }

// Falls back to the UI root's own transform when the wanted parent is not set or is gone, so a
// popup still has a place in the hierarchy.
engine::Transform* UIManager::PopupParent(PopupCanvas canvas) const {
  engine::Transform* parent = canvas == PopupCanvas::Overlay ? _overlayParent.Get() : _popupParent.Get();
  return parent ? parent : transform();
}

// Rows are compared by address, so callers must pass the registered row itself, not a copy. Null
// means either never created or destroyed since.
Popup* UIManager::CachedPopup(const PopupEntry& row) const {
  for (const auto& [shown, popup] : popups_)
    if (shown == &row) return popup.Get();
  return nullptr;
}

// Creates the popup and enters it in the cache, replacing a dead entry for the same row so that
// each row has one entry. It does not look for a living popup first; callers check CachedPopup
// before coming here.
Popup* UIManager::CreatePopup(const PopupEntry& row, bool asleep) {
  engine::GameObject* original = engine::Resources::LoadTemplate(row.Resource());
  if (!original) {
    engine::Log::Errorf("UIManager: popup resource '{}' is missing; nothing shown", row.Resource());
    return nullptr;
  }
  // Checked on the template, before anything is instantiated, so a wrong resource leaves no stray
  // object in the scene. The check also lets Show and Cached cast the cached Popup to the row's
  // class.
  if (!row.RootPopup(*original)) {
    engine::Log::Errorf("UIManager: popup resource '{}' has no {} at its root (it holds {}); nothing shown",
                        row.Resource(), row.Name(), PopupAtRoot(*original));
    return nullptr;
  }
  // Created straight under its parent: the authored local placement is the one it keeps.
  engine::Transform* parent = PopupParent(row.Info().canvas);
  engine::GameObject* copy =
      asleep ? engine::InstantiateAsleep(original, parent) : engine::Instantiate(original, parent);
  Popup* popup = copy ? row.RootPopup(*copy) : nullptr;
  if (!popup) return nullptr;
  auto kept = std::find_if(popups_.begin(), popups_.end(), [&](const auto& entry) { return entry.first == &row; });
  if (kept == popups_.end()) {
    popups_.emplace_back(&row, popup);
  } else {
    kept->second = popup;  // the earlier one was destroyed
  }
  return popup;
}

// Looks at the whole hierarchy, so a popup under an inactive parent does not count as shown, nor
// does one built ahead and still asleep.
bool UIManager::PopupShown() const {
  return std::any_of(popups_.begin(), popups_.end(), [](const auto& entry) {
    const Popup* popup = entry.second.Get();
    return popup && popup->gameObject()->ActiveInHierarchy();
  });
}

void UIManager::Update() {
  // Half a second with nothing up: the screen is settled, and a player is not mid-tap.
  constexpr int kIdleFramesFirst = 30;
  // Idle frames are counted only while something is queued.
  if (ahead_.empty()) return;
  // A shown popup or unfinished loading resets the count to zero, so the quiet frames must be
  // consecutive. For one queued popup, the 30th creates it, the 31st prepares it and the 32nd
  // rasterises its labels.
  idleFrames_ = _isDoneLoad && !PopupShown() ? idleFrames_ + 1 : 0;
  if (idleFrames_ < kIdleFramesFirst) return;
  Ahead& next = ahead_.front();
  // One step a frame, so no frame pays for a whole popup and its contents: the popup, then what
  // `prepare` fills in, then its labels rasterised at the canvas's scale.
  Popup* popup = CachedPopup(*next.row);
  if (next.step == 0) {
    // Advanced before the work, so the next frame moves on to preparing. If creation fails,
    // control falls through to the removal below and the missing template is not tried again every
    // frame.
    ++next.step;
    if (popup || CreatePopup(*next.row, true)) return;
  } else if (popup && !popup->gameObject()->ActiveSelf() && next.step == 1) {
    ++next.step;
    next.prepare(*popup);
    return;
  } else if (popup && !popup->gameObject()->ActiveSelf()) {
    // The rasters must match the scale of the canvas that will display the popup, so this picks
    // the canvas by the same row setting as PopupParent. With no canvas the step is skipped.
    const engine::Canvas* canvas = (next.row->Info().canvas == PopupCanvas::Overlay ? _overlayUI : _popupUI).Get();
    std::vector<engine::Text*> texts = popup->gameObject()->GetComponentsInChildren<engine::Text>(true);
    if (canvas) engine::Text::PrepareRasters(texts, canvas->PixelsPerCanvasUnit());
  }
  // Reached when all steps are done, when creation failed, or when the popup was shown or
  // destroyed between steps. Removing the entry in each case keeps it from blocking those behind
  // it.
  ahead_.pop_front();
}

// Works for first and repeated shows alike: a popup that is already open is brought to the front
// and its opening starts again. The caller runs the setup afterwards, on an active popup.
Popup* UIManager::OpenPopup(const PopupEntry& row) {
  Popup* popup = CachedPopup(row);
  if (!popup) popup = CreatePopup(row);
  if (!popup) return nullptr;
  popup->gameObject()->SetActive(true);
  // Later siblings draw over earlier ones, so a reused popup has to move to the end to cover those
  // opened since.
  popup->transform()->SetAsLastSibling();
  StartOpening(*popup, row.Info().opening);
  return popup;
}

void UIManager::StartOpening(Popup& popup, PopupOpening opening) {
  switch (opening) {
    case PopupOpening::Pop: popup.OnShow(); break;
    case PopupOpening::FadeIn: popup.OnFadeIn(nullptr); break;
    // Nothing is started here for this kind.
    case PopupOpening::ScaleIn: break;
  }
}

// Runs after the popup's setup, so the row's choice wins over bars the setup may have switched. A
// row that names no bars leaves them as they are.
void UIManager::ShowTopBarsOf(const PopupEntry& row) {
  if (const auto& bars = row.Info().topBars) ShowTopBar(bars->first, bars->second);
}

// The show methods from here on name a popup class and its setup method; Show deduces the class
// from the method pointer and passes the arguments on.
void UIManager::ShowPausePopup() { Show(&PausePopup::SetupPausePopup); }

void UIManager::ShowReplayPopup() { Show(&ReplayPopup::InitReplay); }

void UIManager::ShowGiveUpPopup(Callback callback) { Show(&GiveUpPopup::InitGiveUp, std::move(callback)); }

void UIManager::ShowContinuePopup(bool isEnableUnlock) { Show(&ContinuePopup::InitContinue, isEnableUnlock); }

void UIManager::ShowWinPopup() { Show(&WinPopup::InitWinGame); }

void UIManager::ShowLosePopup() { Show(&LosePopup::InitLoseGame); }

void UIManager::ShowSettingPopup() { Show(&SettingPopup::SetupSettingPopup); }

// Without a setup method, Show receives a null member pointer and skips that step.
void UIManager::ShowRatingPopup() { Show<RatingPopup>(); }

void UIManager::ShowRefillPopup() { Show(&RefillPopup::InitData); }

void UIManager::ShowGetMoreBoosterPopup(Configs::TYPE_TOOL type) {
  Show(&GetMoreBoosterPopup::SetupGetMoreBooster, type);
}

void UIManager::ShowUnlockSlot(CannonSlot* cannonSlot) { Show(&UnlockSlotPopup::InitData, cannonSlot); }

void UIManager::ShowRewardAltOfferPopup(Callback callbackReward) {
  Show(&RewardAltOfferPopup::SetInfo, std::move(callbackReward));
}

void UIManager::ShowDailyRewardPopup() { Show(&DailyRewardPopup::SetupDailyRewardPopup); }

void UIManager::ShowUpgradePopup() { Show(&UpgradePopup::SetupUpgradePopup); }

void UIManager::ShowShopPopup(bool isShowCoin) { Show(&ShopPopup::SetupShopPopup, isShowCoin); }

void UIManager::ShowPrincessPassIntroPopup() { Show<PrincessPassIntroPopup>(); }

// The leading :: is needed because inside this class the plain name means the accessor method,
// which hides the popup class.
void UIManager::ShowPrincessPassPopup() { Show(&::PrincessPassPopup::SetupPass); }

void UIManager::ShowPrincessPassPurchasePopup() { Show(&PrincessPassPurchasePopup::SetupPurchasePopup); }

void UIManager::ShowOpenChestPopup(std::vector<RewardData> data, int chestTiers) {
  Show(&OpenChestPopup::SetInfo, data, chestTiers);
}

// These lookups do not create anything: they return null before the popup exists, but do return
// one that was built ahead and has not been shown.
DailyRewardPopup* UIManager::DailyPopup() const { return Cached<DailyRewardPopup>(); }

WinPopup* UIManager::WinGamePopup() const { return Cached<WinPopup>(); }

::PrincessPassPopup* UIManager::PrincessPassPopup() const { return Cached<::PrincessPassPopup>(); }

LoadingScreen* UIManager::GetLoadingScreen() const { return _loadingScreen.Get(); }

SwitchScene* UIManager::GetSwitchScene() const { return _switchScene.Get(); }

AnimateText* UIManager::CoinText() const { return _coinText.Get(); }

AnimateText* UIManager::HeartText() const { return _heartText.Get(); }

AnimateText* UIManager::DragonOrbText() const { return _dragonOrbText.Get(); }

// The negative test comes first because a negative index cast to an unsigned type would become a
// huge number.
engine::GameObject* UIManager::TopBar(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _topBarObj.size()) return nullptr;
  return _topBarObj[static_cast<std::size_t>(index)].Get();
}

// A bar that is missing or destroyed reads as false but keeps its place, so positions still match
// _topBarObj when the states are restored.
std::vector<bool> UIManager::BarStates() const {
  std::vector<bool> states;
  for (const auto& ref : _topBarObj) states.push_back(ref && ref->ActiveSelf());
  return states;
}

// Called by BarsKeeper's destructor, after setup and the row's bars, so it compares the final
// state with the one before the show. If nothing changed, nothing is kept and hiding the popup
// leaves the bars alone.
void UIManager::KeepBars(Popup* popup, const std::vector<bool>& before) {
  if (!popup || BarStates() == before) return;
  for (const KeptBars& kept : keptBars_)
    if (kept.popup.Get() == popup) return;  // shown again while open: the bars before its first show stay
  keptBars_.push_back({engine::Ref<Popup>(popup), before});
}

// Popups may close in any order. Say A found bars X and set Y, then B found Y and set Z. Closing B
// first brings back Y. Closing A first leaves Z on screen and hands X to B, so closing B later
// brings back X.
void UIManager::RestoreBarsOf(const Popup& popup) {
  auto it = std::find_if(keptBars_.begin(), keptBars_.end(),
                         [&](const KeptBars& kept) { return kept.popup.Get() == &popup; });
  if (it == keptBars_.end()) return;
  if (std::next(it) != keptBars_.end()) {
    // A popup shown over it changed the bars since; it gives back what this one found.
    std::next(it)->before = it->before;
  } else {
    // Only the newest record touches the bars, because only its popup made the latest recorded
    // change.
    for (std::size_t i = 0; i < _topBarObj.size() && i < it->before.size(); ++i)
      if (engine::GameObject* bar = _topBarObj[i].Get()) bar->SetActive(it->before[i]);
  }
  keptBars_.erase(it);
}

// The argument's type picks the overload: ShowTopBar(1) leaves only bar 1 active, while
// ShowTopBar(true) activates them all.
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
  // A price button in an open booster popup depends on the balance, so it is checked again at
  // once. A hidden or uncreated popup is left alone.
  GetMoreBoosterPopup* booster = Cached<GetMoreBoosterPopup>();
  if (booster && booster->gameObject()->ActiveInHierarchy()) booster->CheckBtnBuyCoinState();
}

void UIManager::UpdateHeartText() {
  if (AnimateText* hearts = _heartText.Get()) hearts->SetText(UserData::Heart(), false);
}

void UIManager::UpdateDragonOrbText() {
  if (AnimateText* orbs = _dragonOrbText.Get()) orbs->SetText(UserData::DragonOrb(), true);
}

// Counts living icons only. Handles to destroyed ones can stay in the pool until TakeFlyItem
// reaches and drops them.
int UIManager::IdleFlyItems() const {
  return static_cast<int>(
      std::count_if(_coinPool.begin(), _coinPool.end(), [](const auto& item) { return item.IsAlive(); }));
}

void UIManager::ShowFlyItemEffect(Configs::FLY_ITEM_TYPE type, engine::Vector3 beginPos, int numberItem) {
  const auto slot = static_cast<std::size_t>(type);
  engine::Transform* target = slot < _targetIcons.size() ? _targetIcons[slot].Get() : nullptr;
  // Sound and counter come before the target check, so they still happen when there is no icon to
  // fly to.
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
  // A request for 0 still flies one icon, and one for 25 flies ten.
  const int count = std::clamp(numberItem, 1, MAX_FLY_ITEMS);
  for (int i = 0; i < count; ++i) {
    engine::Vector3 start = beginPos;
    // The second icon starts exactly at beginPos; the others are scattered up to FLY_JITTER around
    // it.
    if (i != 1) {
      const engine::Vector2 jitter = InsideUnitCircle() * FLY_JITTER;
      start.x += jitter.x;
      start.y += jitter.y;
    }
    // The particle accompanies the second icon, from the same unscattered start. A single coin
    // therefore flies without it.
    if (type == Configs::FLY_ITEM_TYPE::COIN && i == 1) StartCoinParticle(start, destination);
    FlyOne(type, start, destination, i);
  }
}

// Uses the second icon's path, ease and duration, and a delay of one FLY_STAGGER, so the two move
// together. These values must change along with those in FlyOne.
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

// Takes the icon that has waited longest, discarding handles whose object is gone, and
// instantiates a new one only when the pool runs out. Null means there was no template or the
// instantiation failed.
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
  // Zero scale keeps the icon invisible during its delay; a reused one would otherwise sit at the
  // start in full size.
  t->SetLocalScale({0.f, 0.f, 0.f});
  item->SetItem(type);
  t->SetPosition(start);
  // Icons leave one after another: index 0 at once, index 9 after 0.45 s, arriving at 1.45 s.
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
        // Back in the pool only after being deactivated. If the UI root has gone, the icon is just
        // hidden.
        if (UIManager* ui = self.Get()) ui->_coinPool.push_back(itemRef);
      });
  engine::Ref<engine::Transform> tRef(t);
  // Grows to double size in 0.35 s, then shrinks to normal in 0.65 s. Together that is
  // FLY_DURATION, so the icon reaches the counter at normal size; a change to one time needs a
  // change to the others.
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
  // The gate closes only once a toast exists, so a missing template or failed creation does not
  // block the next message.
  _allowToast = false;
  engine::Ref<UIManager> self(this);
  engine::Tweens::DelayedCall(
      self, TOAST_GAP,
      [self] {
        if (UIManager* ui = self.Get()) ui->SetAllowToast();
      },
      true);
}

// With no stored closing time the offer opens at once. When it is withheld, the callback is
// dropped without being run.
void UIManager::CheckRewardAltOfferPopup(Callback callbackReward) {
  if (!VelmoraSDK::VL_Data::GetBoolData("enable_reward_alt_offer")) return;
  const std::string stored = UserData::TimeRewardAltOffer();
  if (!stored.empty()) {
    // An unreadable stored time counts as long ago: the offer is not locked out for ever.
    const engine::DateTime closed =
        engine::DateTime::ParseStoredOr(stored, engine::DateTime::Min(), Configs::TIME_REWARD_ALT_OFFER);
    const double interval = VelmoraSDK::VL_Data::GetIntData("reward_alt_offer_interval");
    // With an interval of 300, a difference of 299 withholds the offer and exactly 300 opens it. A
    // stored time ahead of the clock gives a negative difference and also withholds it.
    if (engine::Clock::UtcNow() - closed < interval) return;
  }
  ShowRewardAltOfferPopup(std::move(callbackReward));
}

// With a loading screen, the done flag stays false here until SetIsDoneLoad is called; Update
// waits for it before building ahead.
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

// Unlike ShowSplash, this drops the callback when there is no transition, so a caller must not
// rely on it for work that has to happen.
void UIManager::ShowSwitchScene(bool isShow, bool isAutoHide, Callback callback) {
  if (SwitchScene* switchScene = _switchScene.Get())
    switchScene->ShowSwitchEffect(isShow, isAutoHide, std::move(callback));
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
  // The instance is fetched anew for each request, since a UI root belongs to its scene. Callers
  // can ask here first, because the requests below do nothing, callbacks included, when there is
  // no root.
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

// Initialising this constant does the installing, during static initialisation; its value is not
// read. The adapter is a function-local static, so it outlives the call and the installed
// reference stays valid.
[[maybe_unused]] const bool kPopupsSideInstalled = [] {
  static PopupsSide side;
  ScreenRequests::Install(side);
  return true;
}();

}  // namespace
