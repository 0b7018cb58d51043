/*
 * Drives the home screen: level labels, daily reward, princess pass, rating prompt and the ways
 * into a level. Start sets up the labels, launches the idle-dance and walk routines, then runs the
 * checks that may open popups; a player on level 1 is sent straight into the level. The flag
 * _isClickPlay guards the heart payment, so one visit pays for one level load at most. The walk
 * and the progress line run as tweens, which OnDisable kills.
 */
#include "game/ui/Manager/HomeUI.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/PrefabContext.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/UIElement/ButtonPrincessPass.h"
#include "game/ui/UIElement/PrincessAnim.h"
#include "sdk/VL_Data.h"

namespace {

using Anim = Configs::PRINCESS_ANIM_STATE;

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* label = text.Get()) label->SetText(std::move(value));
}

// Levels start at 1: anything else typed in the debug field is not a level.
std::optional<int> ParseLevel(std::string_view text) {
  int level = 0;
  const char* end = text.data() + text.size();
  // The whole text must be a number: "12a" stops before the end, " 12" fails at the space, and a
  // value beyond int reports an error. All of them give no level.
  const auto [ptr, error] = std::from_chars(text.data(), end, level);
  if (text.empty() || error != std::errc{} || ptr != end || level < 1) return std::nullopt;
  return level;
}

// A remote value of 0 would restart the victory dance every frame.
float VictoryInterval() {
  // The setting is in seconds; negative values are raised to 1 as well.
  return static_cast<float>(std::max(1, VelmoraSDK::VL_Data::GetIntData("show_victory_anim_time")));
}

constexpr const char* kPassIntroKey = "PrincessPassIntro";
constexpr const char* kRatedKey = "IsRated";

// Midnight of a stored date; callers fill an empty one in first.
engine::DateTime StoredDay(const std::string& stored) {
  // Text that does not parse counts as the earliest date, so anything compared with it looks long
  // overdue.
  return engine::DateTime::Parse(stored).value_or(engine::DateTime::Min()).Date();
}

UIManager* UI() {
  UIManager* ui = Singleton<UIManager>::Instance();
  if (!ui) engine::Log::Warning("HomeUI: no UI root in the scene");
  return ui;
}

GameManager* Manager() {
  GameManager* manager = Singleton<GameManager>::Instance();
  if (!manager) engine::Log::Warning("HomeUI: no GameManager to open the level");
  return manager;
}

}  // namespace

// The current level goes into the middle label, _nextLevelText: at level 5 the three show 4, 5 and
// 6.
void HomeUI::UpdateText() {
  const int level = UserData::CurrentLevel();
  SetText(_currentLevelText, std::to_string(level - 1));
  SetText(_nextLevelText, std::to_string(level));
  SetText(_moreLevelText, std::to_string(level + 1));
}

void HomeUI::EnableDailyRewardBtn() {
  // The button disappears once seven rewards have been taken.
  if (engine::GameObject* button = _dailyRewardBtn.Get()) button->SetActive(UserData::DailyRewardCount() < 7);
}

void HomeUI::CheckDailyReward() {
  // Its dates are one commit, not a sync to disk each.
  UserData::Transaction dates;
  const engine::DateTime today = engine::Clock::UtcNow().Date();
  const std::string yesterday = today.AddDays(-1).Format();
  // An empty date is stored as yesterday, which makes the reward due on the very first visit.
  if (UserData::TimeDailyReward().empty()) UserData::SetTimeDailyReward(yesterday);
  // Both sides are midnights in UTC, so the reward falls due when the UTC day changes, not 24
  // hours after the last one.
  const bool due = UserData::DailyRewardCount() < 7 && today > StoredDay(UserData::TimeDailyReward());
  if (engine::GameObject* badge = _notiDaily.Get()) badge->SetActive(due);
  if (UserData::TimeNotifyDaily().empty()) UserData::SetTimeNotifyDaily(yesterday);
  // The badge has been set by now; this only holds back the automatic popup. It needs level 3 or
  // higher, a due reward and no popup yet today.
  if (UserData::CurrentLevel() <= 2 || !due || today <= StoredDay(UserData::TimeNotifyDaily())) return;
  if (UIManager* ui = UI()) ui->ShowDailyRewardPopup();
  UserData::SetTimeNotifyDaily(today.Format());
}

void HomeUI::CheckPrincessPass() {
  // The intro is shown once: its key is stored the first time the pass is found ongoing. The
  // button's state is refreshed on every call, whatever the result here.
  if (!UserData::CheckUniqueKey(kPassIntroKey) &&
      UserData::GetPrincessPassState() == Configs::PRINCESS_PASS_STATE::ONGOING) {
    UserData::SetUniqueKey(kPassIntroKey);
    if (UIManager* ui = UI()) ui->ShowPrincessPassIntroPopup();
  }
  if (ButtonPrincessPass* button = _princessPassBtn.Get()) button->CheckState();
}

void HomeUI::CheckRate() {
  // The prompt appears at most once, from the configured level on. Failing the level test stores
  // nothing, so later visits check again.
  if (!VelmoraSDK::VL_Data::GetBoolData("rating_popup") || UserData::CheckUniqueKey(kRatedKey)) return;
  if (UserData::CurrentLevel() < VelmoraSDK::VL_Data::GetIntData("rating_location")) return;
  UserData::SetUniqueKey(kRatedKey);
  if (UIManager* ui = UI()) ui->ShowRatingPopup();
}

void HomeUI::Start() {
  UpdateText();
  UIManager* ui = UI();
  if (ui) ui->UpdateDragonOrbText();
  if (engine::UIImage* line = _lineGreen.Get()) line->SetFillAmount(LINE_REST_FILL);
  // Must come before the level 1 branch below, which sets the flag again.
  _isClickPlay = false;
  if (ui) ui->ShowTopBar(true);
  // The pass builds thirty tiers of rows: made while HOME idles, its first show only wakes them.
  if (ui) ui->BuildAhead(&::PrincessPassPopup::BuildRowsOnce);
  if (PrincessAnim* princess = _princessAnim.Get()) princess->ChangeAnim(Anim::IDLE, true);
  EnableDailyRewardBtn();
  // The handle is kept so that the dance can be stopped on its own, without the other routines.
  _checkShowVictoryAnim = StartRoutine(CheckShowVictoryAnim());
  StartRoutine(ShowPrincessMove());
  CheckDailyReward();
  CheckPrincessPass();
  if (UserData::CurrentLevel() == 1) {
    if (GameManager* manager = Manager()) {
      // The first level is free: a Play press while it loads must not spend a heart.
      _isClickPlay = true;
      manager->LoadScene(Configs::SCENE_INDEX::GAMEPLAY, true);
    }
  }
  CheckRate();
}

// Tweens are killed by their target, so this covers both the walk along the path and the filling
// line.
void HomeUI::OnDisable() {
  if (engine::Transform* holder = _princessHolder.Get()) engine::Tweens::Kill(holder);
  if (engine::UIImage* line = _lineGreen.Get()) engine::Tweens::Kill(line);
}

void HomeUI::OnClickPlay() {
  if (_isClickPlay) return;
  PlayClickSound();
  // The manager is looked up before any heart is spent, so a press that cannot open the level
  // costs nothing.
  GameManager* manager = Manager();
  if (!manager) return;
  if (!UserData::IsInfinityHeart()) {
    if (UserData::Heart() <= 0) {
      if (UIManager* ui = UI()) ui->ShowRefillPopup();
      // _isClickPlay is still false here, so Play works again after a refill.
      return;
    }
    UserData::SetHeart(UserData::Heart() - 1);
    if (UIManager* ui = UI()) ui->UpdateHeartText();
  }
  _isClickPlay = true;
  StopCheckShowVictoryAnim();
  // Also ends a walk still waiting for its delay, so it cannot begin while the level loads.
  StopAllRoutines();
  manager->LoadScene(Configs::SCENE_INDEX::GAMEPLAY, true);
}

void HomeUI::OnClickUpgrade() {
  PlayClickSound();
  if (UIManager* ui = UI()) ui->ShowUpgradePopup();
  StopCheckShowVictoryAnim();
}

void HomeUI::OnClickDailyReward() {
  PlayClickSound();
  if (UIManager* ui = UI()) ui->ShowDailyRewardPopup();
  // Opening a popup ends the repeating dance; Start is what launches it.
  StopCheckShowVictoryAnim();
}

void HomeUI::OnClickShop() {
  PlayClickSound();
  if (UIManager* ui = UI()) ui->ShowShopPopup(false);
  StopCheckShowVictoryAnim();
}

void HomeUI::OnClickChallenge() { PlayClickSound(); }

// Opens the typed level without spending a heart. The number becomes the player's stored current
// level, and it is written only once a manager is there to load it.
void HomeUI::OnTestLevel() {
  engine::InputField* field = _testLevel.Get();
  if (!field) return;
  const std::optional<int> level = ParseLevel(field->GetText());
  if (!level) return;
  GameManager* manager = Manager();
  if (!manager) return;
  UserData::SetCurrentLevel(*level);
  StopCheckShowVictoryAnim();
  manager->LoadScene(Configs::SCENE_INDEX::GAMEPLAY, true);
}

engine::Routine HomeUI::CheckShowVictoryAnim() {
  while (true) {
    // The interval is read anew on each round, so a changed setting applies from the next wait.
    // Waiting first keeps the dance from playing as soon as the screen opens.
    co_await engine::WaitForSeconds(VictoryInterval());
    if (PrincessAnim* princess = _princessAnim.Get()) princess->ShowVictoryAnimHome();
  }
}

void HomeUI::StopCheckShowVictoryAnim() {
  if (!_checkShowVictoryAnim) return;
  StopRoutine(_checkShowVictoryAnim);
  // Clearing the handle makes further calls return at once.
  _checkShowVictoryAnim = {};
}

engine::Routine HomeUI::ShowPrincessMove() {
  co_await engine::WaitForSeconds(WALK_DELAY);
  GameManager* manager = Singleton<GameManager>::Instance();
  if (!manager || !manager->IsCompletedLevel()) co_return;
  // Clearing the flag makes the walk play once per completed level, not on every return home.
  manager->SetIsCompletedLevel(false);
  std::vector<engine::Vector3> points;
  for (const auto& point : _listPath)
    if (engine::Transform* transform = point.Get()) points.push_back(transform->Position());
  MovePrincess(std::move(points), WALK_TIME, [] {});
}

// Moves the princess along the path while the green line fills to 1 over the same time. The line's
// tween carries the completion step, so the callback and the return to the idle animation depend
// on the line being there.
void HomeUI::MovePrincess(std::vector<engine::Vector3> path, float time, std::function<void()> callback) {
  if (PrincessAnim* princess = _princessAnim.Get()) princess->ChangeAnim(Anim::RUN_SMILE, true);
  engine::Transform* holder = _princessHolder.Get();
  if (holder && !path.empty()) engine::Tweens::Path(holder, std::move(path), time);
  engine::Ref<engine::UIImage> line = _lineGreen;
  if (!line) return;
  engine::Ref<PrincessAnim> princess = _princessAnim;
  engine::Tweens::To(
      engine::Ref<engine::Object>(line), [line] { return line ? line->FillAmount() : 1.f; },
      [line](float fill) {
        if (engine::UIImage* image = line.Get()) image->SetFillAmount(fill);
      },
      1.f, time)
      .OnComplete([callback = std::move(callback), princess] {
        if (callback) callback();
        if (PrincessAnim* anim = princess.Get()) anim->ChangeAnim(Anim::IDLE, true);
      });
}

void HomeUI::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_currentLevelText));
  context.Read(fields, FIELD(_nextLevelText));
  context.Read(fields, FIELD(_moreLevelText));
  context.Read(fields, FIELD(_princessHolder));
  context.Read(fields, FIELD(_listPath));
  context.Read(fields, FIELD(_lineGreen));
  context.Read(fields, FIELD(_princessAnim));
  context.Read(fields, FIELD(_dailyRewardBtn));
  context.Read(fields, FIELD(_notiDaily));
  context.Read(fields, FIELD(_princessPassBtn));
  context.Read(fields, FIELD(_testLevel));
}
