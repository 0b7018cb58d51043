#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/DataAssets/RewardData.h"
#include "game/ui/Popups/Popup.h"
#include "game/ui/Popups/PopupTable.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/Singleton.h"

namespace engine {
class Canvas;
class Prefab;
}  // namespace engine

class AnimateText;
class CannonSlot;
class DailyRewardPopup;
class FlyItem;
class LoadingScreen;
class PrincessPassPopup;
class SwitchScene;
class WinPopup;

// The UI root of a scene: creates each popup from its row of the popup table on its first show and
// reuses it, owns the top bars, the coin, heart and dragon-orb counters, the fly-to-counter effect
// with its pooled icons, the toast gate, the alternative-offer gate, and forwards to the loading
// screen, the splash cover and the scene transition.
class UIManager : public Singleton<UIManager> {
 public:
  using Callback = std::function<void()>;

  static constexpr float TOAST_HEIGHT = 200.f;
  static constexpr float TOAST_TIME = 2.f;
  static constexpr float TOAST_GAP = 0.6f;
  static constexpr int MAX_FLY_ITEMS = 10;
  static constexpr float FLY_DURATION = 1.f;
  static constexpr float FLY_STAGGER = 0.05f;
  static constexpr float FLY_JITTER = 0.5f;

  // The typed show: creates T's popup from its table row on the first show (a missing template, or
  // one whose root is not a T, logs an error and shows nothing), activates it (which takes its
  // pause), brings it to the front, starts its opening, runs `setUp` with `args`, then leaves on the
  // top bars its row names. The popup of the real class, or null; valid for the current call.
  template <typename T, typename... Params, typename... Args>
  T* Show(void (T::*setUp)(Params...), Args&&... args);
  template <typename T>
  T* Show() {
    return Show<T>(static_cast<void (T::*)()>(nullptr));
  }
  // T's popup if it was created and still lives, else null; valid for the current call.
  template <typename T>
  T* Cached() const;
  // Builds T's popup ahead of its first show, once no popup has been up for a moment: the popup
  // first, asleep (nothing in it wakes before its show), then `prepare` on it in a later frame, then
  // its labels' rasters. A show before then builds what is missing as it always does.
  template <typename T>
  void BuildAhead(void (T::*prepare)());

  // The design's show operations, over the typed show.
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

  DailyRewardPopup* DailyPopup() const;
  WinPopup* WinGamePopup() const;
  ::PrincessPassPopup* PrincessPassPopup() const;

  LoadingScreen* GetLoadingScreen() const;
  SwitchScene* GetSwitchScene() const;
  AnimateText* CoinText() const;
  AnimateText* HeartText() const;
  AnimateText* DragonOrbText() const;
  engine::GameObject* TopBar(int index) const;
  // Idle flying icons waiting in the pool.
  int IdleFlyItems() const;

  void Start() override;
  void Update() override;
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
    Popup* Keep(Popup* popup) {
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

  // The show steps up to the opening, for the popup of `row`; null when nothing could be shown.
  Popup* OpenPopup(const PopupEntry& row);
  Popup* CreatePopup(const PopupEntry& row, bool asleep = false);
  bool PopupShown() const;
  Popup* CachedPopup(const PopupEntry& row) const;
  void StartOpening(Popup& popup, PopupOpening opening);
  void ShowTopBarsOf(const PopupEntry& row);
  engine::Transform* PopupParent(PopupCanvas canvas) const;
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

  // Each created popup by its table row; the handle is the row's class, so it is cast back to it.
  std::vector<std::pair<const PopupEntry*, engine::Ref<Popup>>> popups_;
  // Popups to build ahead, in order, and the frames in a row with none up.
  struct Ahead {
    const PopupEntry* row;
    std::function<void(Popup&)> prepare;
    int step = 0;  // built, prepared, labels rasterised
  };
  std::deque<Ahead> ahead_;
  int idleFrames_ = 0;
};

template <typename T, typename... Params, typename... Args>
T* UIManager::Show(void (T::*setUp)(Params...), Args&&... args) {
  static_assert(std::is_same_v<decltype(T::REGISTRATION), const PopupRegistration<T>>,
                "a shown popup class defines its own REGISTRATION");
  BarsKeeper keeper(*this);
  auto* popup = static_cast<T*>(keeper.Keep(OpenPopup(T::REGISTRATION)));
  if (!popup) return nullptr;
  if (setUp) (popup->*setUp)(std::forward<Args>(args)...);
  ShowTopBarsOf(T::REGISTRATION);
  return popup;
}

template <typename T>
T* UIManager::Cached() const {
  return static_cast<T*>(CachedPopup(T::REGISTRATION));
}

template <typename T>
void UIManager::BuildAhead(void (T::*prepare)()) {
  ahead_.push_back({&T::REGISTRATION, [prepare](Popup& popup) { (static_cast<T&>(popup).*prepare)(); }});
}
