#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/DataAssets/PrincessPassDataSO.h"
#include "game/core/DataAssets/RewardData.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Prefab;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class ItemReward;
class Timer;

// The 21-day pass season: 30 tiers of a normal and a premium track, tier skips for coins, the
// premium unlock and the season's time left. Tier 1 sits at the bottom of the scrolling list.
class PrincessPassPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<PrincessPassPopup> REGISTRATION;

  static constexpr float BASE_HEIGHT = 125.f;
  static constexpr int SKIP_TIERS_COST = 500;
  static constexpr int SEASON_DAYS = 21;

  void SetupPass();
  void InitPass();
  // The tier rows, built once for the popup's life (ahead of its first show, or at it).
  void BuildRowsOnce();
  // Starts the season at the first call ever, then shows the days left, the last day's countdown
  // or the season-ended notice.
  void UpdateTime();
  void OnTimeOut();
  void OnClickBuyPremium();
  void OnClickClose();
  void OnClickSkipTiers();
  // Pays the claimed cell's rewards at once, then shows them: a chest in the chest popup, a single
  // reward as a token flying in from `target`.
  void OnClaimReward(const std::vector<RewardData>& rewards, engine::Transform* target,
                     Configs::CHEST_TIERS chestTiers);
  void ShowSingleReward(const RewardData& reward, engine::Transform* target);
  void OnClickHide(bool isFade, std::function<void()> callback) override;

  int Level() const { return _level; }
  bool IsVipPass() const { return _isVipPass; }
  engine::ScrollRect* ScrollRect() const;
  // Every row refreshes on it.
  engine::Event<> OnUpdated;

  // Fields: "_data" ("data:" tier list), "_horizonLock", "_verticalProgress" (@RectTransform),
  // "_prefItemPass" ("prefab:" row), "_scrollRect" (@ScrollRect), "_textDays" (@Text), "_timer"
  // (@Timer), "_seasonTimeGroup" ([running, ended] @objects), "_itemReward" (@ItemReward),
  // "_maskReward" (@CanvasGroup), "_btnPremium", "_btnSkipTiers", "_skipTiersTitle" (@object), plus the popup base's.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void ShowSeasonEnded(bool ended);
  void PlaceBars();
  void HideRewardMask();

  std::shared_ptr<const std::vector<PrincessPassDataSO>> _data;
  engine::Ref<engine::RectTransform> _horizonLock;
  engine::Ref<engine::RectTransform> _verticalProgress;
  std::shared_ptr<const engine::Prefab> _prefItemPass;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Text> _textDays;
  engine::Ref<Timer> _timer;
  std::vector<engine::Ref<engine::GameObject>> _seasonTimeGroup;
  engine::Ref<ItemReward> _itemReward;
  engine::Ref<engine::CanvasGroup> _maskReward;
  engine::Ref<engine::GameObject> _btnPremium;
  engine::Ref<engine::GameObject> _btnSkipTiers;
  engine::Ref<engine::GameObject> _skipTiersTitle;
  bool _isInit = false;
  int _level = 1;
  bool _isVipPass = false;
};
