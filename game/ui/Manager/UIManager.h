#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/DataAssets/RewardData.h"
#include "game/ui/Popups/Popup.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/Singleton.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
class Canvas;
class Prefab;
}  // namespace engine

class AnimateText;
class CannonSlot;
class FlyItem;
class GetMoreBoosterPopup;
class LoadingScreen;
class RatingPopup;
class RefillPopup;
class RewardAltOfferPopup;
class SettingPopup;
class ShopPopup;
class SwitchScene;
class Toast;
class UnlockSlotPopup;

// The UI root of a scene: creates every popup from "Popups/<type name>" on its first show and
// reuses it, owns the top bars, the coin, heart and dragon-orb counters, the fly-to-counter effect
// with its pooled icons, the toast gate, the alternative-offer gate, and forwards to the loading
// screen, the splash cover and the scene transition.
class UIManager : public Singleton<UIManager> {
 public:
  using Callback = std::function<void()>;
  // How a show operation opens its popup; ScaleIn popups are opened by their own set-up.
  enum class Opening { Pop, ScaleIn, FadeIn };

  static constexpr float TOAST_HEIGHT = 200.f;
  static constexpr float TOAST_TIME = 2.f;
  static constexpr float TOAST_GAP = 0.6f;
  static constexpr int MAX_FLY_ITEMS = 10;
  static constexpr float FLY_DURATION = 1.f;
  static constexpr float FLY_STAGGER = 0.05f;
  static constexpr float FLY_JITTER = 0.5f;

  // Popup show operations: the common show steps, then the opening and the popup's set-up.
  void ShowPausePopup();
  void ShowReplayPopup();
  void ShowGiveUpPopup(Callback callback);
  void ShowContinuePopup(bool isEnableUnlock);
  void ShowWinPopup();
  void ShowLosePopup();
  void ShowSettingPopup();
  void ShowRatingPopup();
  void ShowRefillPopup();
  void ShowGetMoreBoosterPopup(Configs::TYPE_TOOL type);
  void ShowUnlockSlot(CannonSlot* cannonSlot);
  void ShowRewardAltOfferPopup(Callback callbackReward);
  void ShowDailyRewardPopup();
  void ShowUpgradePopup();
  void ShowShopPopup(bool isShowCoin);
  void ShowPrincessPassIntroPopup();
  void ShowPrincessPassPopup();
  void ShowPrincessPassPurchasePopup();
  void ShowOpenChestPopup(std::vector<RewardData> data, int chestTiers);

  // Whichever way a popup is hidden, the top bars its show changed come back as they were before.
  void RestoreBarsOf(const Popup& popup);

  // Only bar `obj` active; an index outside the bars hides them all.
  void ShowTopBar(int obj);
  void ShowTopBar(int obj1, int obj2);
  void ShowTopBar(bool isShow);

  // COIN_CHANGED: the coin counter counts to UserData::Coin.
  void UpdateCoinText();
  void UpdateHeartText();
  void UpdateDragonOrbText();

  // Flies 1..10 icons of `type` from the world point `beginPos` to its counter, in scaled time.
  void ShowFlyItemEffect(Configs::FLY_ITEM_TYPE type, engine::Vector3 beginPos, int numberItem);
  // At most one toast per 0.6 s of real time; later ones are dropped.
  void ShowToast(std::string message);
  // After a failed rewarded ad: opens the alternative offer when the remote switch is on and its
  // interval since the last close has passed.
  void CheckRewardAltOfferPopup(Callback callbackReward);

  // Forwarders; without a loading screen or a transition they do nothing and run no callback. A
  // scene without the start-up loading screen has no loading phase: it counts as done at once.
  void ShowLoading();
  // The splash cover: the loading screen, or in a scene without one the splash-only cover.
  void ShowSplash(bool isEnable, bool isFadeOut, Callback callback);
  void ForceDoneLoad();
  void ShowSwitchScene(bool isShow, bool isAutoHide, Callback callback);

  void OnClickRefill();
  void OnClickSetting();

  bool IsShowPopup() const { return _isShowPopup; }
  void SetIsShowPopup(bool value) { _isShowPopup = value; }
  bool IsDoneLoad() const { return _isDoneLoad; }
  void SetIsDoneLoad(bool value) { _isDoneLoad = value; }
  bool IsShowingSplash() const { return _isShowingSplash; }
  void SetIsShowingSplash(bool value) { _isShowingSplash = value; }
  int TimeScaleCount() const { return _timeScaleCount; }
  void SetTimeScaleCount(int value) { _timeScaleCount = value; }

  Popup* DailyPopup() const { return _dailyRewardPopup.Get(); }
  Popup* WinGamePopup() const { return _winPopup.Get(); }
  Popup* PrincessPassPopup() const { return _princessPassPopup.Get(); }

  LoadingScreen* GetLoadingScreen() const;
  SwitchScene* GetSwitchScene() const;
  AnimateText* CoinText() const;
  AnimateText* HeartText() const;
  AnimateText* DragonOrbText() const;
  engine::GameObject* TopBar(int index) const;
  // Idle flying icons waiting in the pool.
  int IdleFlyItems() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_toast", "_flyItem_Pref", "_coinParticle" (prefab:), "_popupParent", "_overlayParent",
  // "_flyItemHolder" (@Transform), "_coinText", "_dragonOrbText", "_heartText" (@AnimateText),
  // "_popupUI", "_overlayUI" (@Canvas), "_topBarObj" (@objects), "_loadingScreen" (@LoadingScreen),
  // "_targetIcons" (@Transforms by FLY_ITEM_TYPE), "_switchScene" (@SwitchScene), "_splashCover"
  // (@LoadingScreen: the splash of a scene whose UI root has no start-up loading screen).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  // Notes the top bars when a show operation starts; when the operation changed them, they are
  // given back once the popup it showed is hidden.
  class BarsKeeper {
   public:
    explicit BarsKeeper(UIManager& ui) : ui_(ui), before_(ui.BarStates()) {}
    ~BarsKeeper() { ui_.KeepBars(popup_, before_); }
    BarsKeeper(const BarsKeeper&) = delete;
    BarsKeeper& operator=(const BarsKeeper&) = delete;
    template <typename T>
    T* Keep(T* popup) {
      popup_ = popup;
      return popup;
    }

   private:
    UIManager& ui_;
    std::vector<bool> before_;
    Popup* popup_ = nullptr;
  };
  struct KeptBars {
    engine::Ref<Popup> popup;
    std::vector<bool> before;
  };
  std::vector<bool> BarStates() const;
  void KeepBars(Popup* popup, const std::vector<bool>& before);

  // The common show steps: creates the popup from "Popups/<name>" on the first show, activates it
  // (which takes its pause), brings it to the front and starts `opening` (none for ScaleIn). A
  // missing resource, or a root without T, logs an error and shows nothing (null).
  template <typename T>
  T* ShowPopup(engine::Ref<T>& field, std::string_view resource, Opening opening, bool onOverlay = false);
  void StartOpening(Popup& popup, Opening opening);
  engine::Transform* PopupParent(bool onOverlay) const;
  FlyItem* TakeFlyItem();
  void FlyOne(Configs::FLY_ITEM_TYPE type, engine::Vector3 start, engine::Vector3 destination, int index);
  void StartCoinParticle(engine::Vector3 start, engine::Vector3 destination);
  void SetAllowToast() { _allowToast = true; }

  std::shared_ptr<const engine::Prefab> _toast;
  engine::Ref<engine::Transform> _popupParent;
  engine::Ref<engine::Transform> _overlayParent;
  engine::Ref<AnimateText> _coinText;
  engine::Ref<AnimateText> _dragonOrbText;
  engine::Ref<AnimateText> _heartText;
  engine::Ref<engine::Canvas> _popupUI;
  engine::Ref<engine::Canvas> _overlayUI;
  std::vector<engine::Ref<engine::GameObject>> _topBarObj;
  engine::Ref<LoadingScreen> _loadingScreen;
  engine::Ref<LoadingScreen> splashCover_;
  std::vector<engine::Ref<engine::Transform>> _targetIcons;
  std::shared_ptr<const engine::Prefab> _flyItem_Pref;
  engine::Ref<engine::Transform> _flyItemHolder;
  engine::Ref<SwitchScene> _switchScene;
  std::shared_ptr<const engine::Prefab> _coinParticle;
  bool _allowToast = true;
  bool _isShowPopup = false;
  bool _isDoneLoad = false;
  bool _isShowingSplash = false;
  std::deque<engine::Ref<FlyItem>> _coinPool;
  int _timeScaleCount = 0;
  // Popups whose show changed the top bars, oldest first, with the bars each found.
  std::vector<KeptBars> keptBars_;

  // The cached popups; a popup whose own class is written derives from Popup and takes its field.
  engine::Ref<SettingPopup> _settingPopup;
  engine::Ref<Popup> _winPopup;
  engine::Ref<Popup> _losePopup;
  engine::Ref<Popup> _continuePopup;
  engine::Ref<Popup> _giveUpPopup;
  engine::Ref<Popup> _replayPopup;
  engine::Ref<Popup> _pausePopup;
  engine::Ref<GetMoreBoosterPopup> _getMoreBoosterPopup;
  engine::Ref<ShopPopup> _shopPopup;
  engine::Ref<Popup> _upgradePopup;
  engine::Ref<RefillPopup> _refillPopup;
  engine::Ref<RatingPopup> _ratingPopup;
  engine::Ref<Popup> _dailyRewardPopup;
  engine::Ref<UnlockSlotPopup> _unlockSlotPopup;
  engine::Ref<Popup> _princessPassPopup;
  engine::Ref<Popup> _princessPassIntroPopup;
  engine::Ref<Popup> _princessPassPurchasePopup;
  engine::Ref<Popup> _openChestPopup;
  engine::Ref<RewardAltOfferPopup> _rewardAltOfferPopup;
};

template <typename T>
T* UIManager::ShowPopup(engine::Ref<T>& field, std::string_view resource, Opening opening, bool onOverlay) {
  if (!field) {
    engine::GameObject* original = engine::Resources::LoadTemplate(resource);
    if (!original) {
      engine::Log::Errorf("UIManager: popup resource '{}' is missing; nothing shown", resource);
      return nullptr;
    }
    if (!original->GetComponent<T>()) {
      engine::Log::Errorf("UIManager: popup resource '{}' has no popup component at its root; nothing shown",
                          resource);
      return nullptr;
    }
    // Created straight under its parent: the authored local placement is the one it keeps.
    engine::GameObject* copy = engine::Instantiate(original, PopupParent(onOverlay));
    T* popup = copy ? copy->GetComponent<T>() : nullptr;
    if (!popup) return nullptr;
    field = popup;
  }
  T* popup = field.Get();
  if (!popup) return nullptr;
  popup->gameObject()->SetActive(true);
  popup->transform()->SetAsLastSibling();
  StartOpening(*popup, opening);
  return popup;
}
