/*
 * Prepares the session when the start-up scene wakes, then carries out scene changes and keeps the
 * heart count up to date. Waiting is done in routines and request callbacks, so nothing here
 * blocks a frame. Heart regeneration rests on two stored values, the count and the start of the
 * running interval, which is how time spent outside the game is credited; an empty start means
 * that no countdown runs. The infinite-hearts period is separate and is ended only by a time
 * answer.
 */
#include "game/gameplay/Manager/GameManager.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Configs/Sounds.h"
#include "game/gameplay/ScreenRequests.h"

#include <cmath>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/services/Services.h"
#include "game/core/CountryInfo.h"
#include "game/core/GetNetTime.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/UserData.h"
#include "game/core/WinReward.h"

// The header value-initialises the scene index: the start-up scene.
static_assert(Configs::SCENE_INDEX{} == Configs::SCENE_INDEX::LOAD);

namespace {

// RESET_TIME_HEART is in minutes, while differences between DateTime values are used here in
// seconds.
constexpr double kHeartIntervalSeconds = Configs::RESET_TIME_HEART * 60.0;

}  // namespace

GameManager::~GameManager() {
  countryRequest_.Cancel();
  timeRequest_.Cancel();
}

void GameManager::Awake() {
  UserData::SetSessionCount(UserData::SessionCount() + 1);
  // The game died between a win and its claim: the reward is the player's all the same.
  if (std::optional<std::string> toast = WinReward::CollectOwedAtStart(WinReward::LEVEL_COIN, WinReward::LEVEL_ORB))
    StartRoutine(ShowToastWhenShown(std::move(*toast)));
  // The player already runs without vertical sync, paced to the target frame rate.
  engine::Time::SetTargetFrameRate(60);
  engine::Input::SetMultiTouchEnabled(true);
  LogDeviceInfo();
  // Without this the load of HOME requested below would destroy the manager together with the
  // start-up scene, and its running routines with it.
  engine::Object::DontDestroyOnLoad(gameObject());
  sceneIndex_ = Configs::SCENE_INDEX::LOAD;
  CheckHeartInfinity();
  isCompletedLevel_ = false;
  RefreshHeart();
  // The splash is skipped because that path gives up when no UI root is present.
  LoadScene(Configs::SCENE_INDEX::HOME, false);
  StartRoutine(GetCountryCodeFromAPI());
  SetFirstLogin();
}

// The text is taken by value because the routine is suspended until the popups are up, by which
// time a referenced string in Awake would be gone.
engine::Routine GameManager::ShowToastWhenShown(std::string text) {
  co_await engine::WaitUntil([] { return ScreenRequests::PopupsSide().IsUp(); });
  ScreenRequests::PopupsSide().ShowToast(std::move(text));
}

void GameManager::LogDeviceInfo() {
  // The engine reports no memory sizes on desktop; the line keeps its shape for log readers.
  engine::Log::Infof("!!!!===> Devices Info VRam:{0} - RAM {1}", 0, 0);
}

void GameManager::LoadScene(Configs::SCENE_INDEX scene, bool isShowSplash) {
  // Set before the load begins, so SceneIndex() already names the target while the previous scene
  // is still showing.
  sceneIndex_ = scene;
  if (!isShowSplash) {
    StartRoutine(LoadAsynch(static_cast<int>(scene)));
    return;
  }
  ScreenRequests::Popups& popups = ScreenRequests::PopupsSide();
  if (!popups.IsUp()) {
    engine::Log::Warning("LoadScene: no UI root in the scene to run the transition");
    return;
  }
  // The transition may call back after the manager is destroyed, so the callback holds a Ref and
  // does nothing once that is empty.
  engine::Ref<GameManager> self(this);
  popups.ShowSwitchScene(true, scene != Configs::SCENE_INDEX::GAMEPLAY, [self, scene] {
    if (GameManager* manager = self.Get()) manager->StartRoutine(manager->LoadAsynch(static_cast<int>(scene)));
  });
}

engine::Routine GameManager::LoadAsynch(int sceneIndex) {
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(sceneIndex);
  while (!operation->IsDone()) co_await engine::NextFrame{};
  // Music changes only after the load is done, and a missing SFXManager just skips it. Scenes
  // other than HOME and GAMEPLAY leave the current music alone.
  SFXManager* sfx = Singleton<SFXManager>::Instance();
  if (!sfx) co_return;
  if (sceneIndex == static_cast<int>(Configs::SCENE_INDEX::HOME)) sfx->PlayMusic(Configs::MUSIC_INDEX::HOME);
  if (sceneIndex == static_cast<int>(Configs::SCENE_INDEX::GAMEPLAY)) sfx->PlayMusic(Configs::MUSIC_INDEX::GAME_PLAY);
}

engine::Routine GameManager::GetCountryCodeFromAPI() {
  // Shared by the routine and the response callback, so it outlives whichever of them ends first;
  // it stays empty until a response is stored.
  auto answer = std::make_shared<std::optional<engine::WebResponse>>();
  countryRequest_ = engine::WebRequest::GetAsync(engine::Services::Settings().countryUrl,
                                                 [answer](const engine::WebResponse& response) { *answer = response; });
  while (!answer->has_value()) co_await engine::NextFrame{};
  const engine::WebResponse& response = **answer;
  // A failed request and an error status both give "Unknown". A body that does not parse leaves
  // the code as it was, and a parsed one without a country clears it.
  if (!response.ok || response.status >= 400) {
    countryCode_ = "Unknown";
    co_return;
  }
  const std::optional<CountryInfo> info = CountryInfo::Parse(response.body);
  if (!info) co_return;
  countryCode_ = info->country;
  engine::Log::Info("🌍 Country Code: " + countryCode_.value_or(""));
}

void GameManager::SetFirstLogin() {
  if (UserData::FirstLogin()) return;
  UserData::SetFirstLogin(true);
  // A date already stored is kept, so this records the first login day only once.
  if (UserData::TimeFirstLogin().empty()) UserData::SetTimeFirstLogin(engine::Clock::UtcNow().Date().Format());
}

int GameManager::GetDaysSinceNotify(const std::string& storedDateStr) {
  const std::optional<engine::DateTime> stored = engine::DateTime::Parse(storedDateStr);
  if (!stored) return 0;
  // Today counts from midnight UTC and the fraction is cut: a stored midnight three days back
  // gives 3, while 18:00 on that same day gives 2.25 and so 2.
  const double days = (engine::Clock::UtcNow().Date() - *stored) / 86400.0;
  return days < 0 ? 0 : static_cast<int>(days);
}

void GameManager::RefreshHeart() {
  const engine::DateTime now = engine::Clock::UtcNow();
  const std::optional<engine::DateTime> stored = engine::DateTime::Parse(UserData::TimHeartCountdown());
  // With nothing stored the interval starts now, so no period has passed and no heart is credited.
  _startTime = stored.value_or(now);
  if (UserData::Heart() >= Configs::HEART_MAX) {
    UserData::SetTimHeartCountdown("");
    return;
  }
  // Only now is a countdown started: with full hearts every start used to store one and clear it.
  if (!stored) UserData::SetTimHeartCountdown(now.Format());
  // A device clock set back makes this negative, which the next check treats like an unfinished
  // interval.
  const double periods = std::floor((now - _startTime) / kHeartIntervalSeconds);
  if (periods < 1) return;
  const int hearts = UserData::Heart();
  // Compared as a double before the cast to int below, so a very long absence fills the hearts
  // instead of overflowing.
  if (periods >= Configs::HEART_MAX - hearts) {
    UserData::SetHeart(Configs::HEART_MAX);
    UserData::SetTimHeartCountdown("");
    return;
  }
  // If the interval were 30 minutes and the maximum 5, a player with 2 hearts returning after 70
  // minutes would get 2 more, and the start would move on by 60 minutes, leaving 10 already
  // waited.
  const int regenerated = static_cast<int>(periods);
  UserData::SetHeart(hearts + regenerated);
  // The part of the running interval already waited carries over.
  UserData::SetTimHeartCountdown(_startTime.AddSeconds(regenerated * kHeartIntervalSeconds).Format());
}

void GameManager::CheckHeartInfinity() {
  if (UserData::HeartTime().empty()) return;
  // Drops an earlier request still under way, so only the latest one can answer.
  timeRequest_.Cancel();
  timeRequest_ = GetNetTime::Fetch([self = engine::Ref<GameManager>(this)](engine::DateTime now) {
    if (self) EndHeartInfinityPassedAt(now);
  });
}

void GameManager::EndHeartInfinityPassedAt(engine::DateTime now) {
  // Read on the answer: a grant while the time was asked has moved the end.
  const std::optional<engine::DateTime> end = engine::DateTime::Parse(UserData::HeartTime());
  // The period still holds at the exact end time, and an end that does not parse changes nothing.
  if (!end || now <= *end) return;
  UserData::SetIsInfinityHeart(false);
  // The emptied time makes the next CheckHeartInfinity return without a request.
  UserData::SetHeartTime("");
}
