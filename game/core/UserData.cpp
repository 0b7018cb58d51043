/*
 * Typed access to the player's profile, read from the current PreferencesStore on each call with
 * no copy kept here. Counters, flags and times go through helpers that turn unusable stored values
 * into ones callers can work with. Some of these repairs are written back, so a getter can also
 * write. Most setters only store their value; those for coins, hearts and the freeze tool also
 * raise an event, start the heart countdown or send tracking. A few values live in the SDK's
 * VL_Data instead, and the heart and pass logic at the end builds on the getters.
 */
#include "game/core/UserData.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Levels.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/Configs/ProfileKeys.h"
#include "game/core/Manager/EventManager.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Data.h"

namespace {

// Asked for on each access, so no reference to a particular store is held between calls.
engine::PreferencesStore& Store() { return engine::PreferencesStore::Current(); }

// No range check: getters that call this directly return whatever integer is stored.
int ReadInt(const char* key, int def) { return Store().GetInt(key, def); }
void WriteInt(const char* key, int value) { Store().SetInt(key, value); }

// Counters the game only ever moves by small steps: far from the int limits, so `HEART_MAX - hearts`
// or `coins + reward` cannot overflow. A stored value outside was not written by the game; it is
// brought to the nearest end and kept there, so it is said once.
constexpr int kMaxCount = 1000000000;
// A stored -3 with the range 0 to kMaxCount is logged, overwritten with 0 and returned as 0; the
// next read finds 0 and stays silent. The default passes the same check, so it has to lie inside
// the range.
int ReadCounter(const char* key, int def, int low, int high) {
  const int value = ReadInt(key, def);
  if (value >= low && value <= high) return value;
  const int kept = std::clamp(value, low, high);
  engine::Log::Warningf("stored \"{}\" {} is out of range ({} to {}); read as {}", key, value, low, high, kept);
  WriteInt(key, kept);
  return kept;
}

// Existing profiles hold other integers too; only exactly 1 is true.
bool ReadBool(const char* key, bool def) { return Store().GetInt(key, def ? 1 : 0) == 1; }
void WriteBool(const char* key, bool value) { Store().SetInt(key, value ? 1 : 0); }

// Readers parse without a fallback, so an unparsable text must never reach them.
std::string ReadTime(const char* key) {
  std::string text = Store().GetString(key, "");
  // Callers cannot tell an unparsable text from a missing one: both come back empty.
  if (text.empty() || engine::DateTime::ParseStored(text, key, "read as not set")) return text;
  return "";
}
// Stores the text unchecked; its form is tested when it is read.
void WriteTime(const char* key, const std::string& value) { Store().SetString(key, value); }

// Prefix "PrincessPass_norm_" and tier 3 check the keys ending in 3, 2 and 1, in that order. Only
// a stored 1 counts as claimed, so a missing key means unclaimed. A tier below 1 checks nothing
// and gives false.
bool AnyUnclaimed(std::string_view cellPrefix, int fromTier) {
  for (int tier = fromTier; tier >= 1; --tier) {
    if (Store().GetInt(fmt::format("{}{}", cellPrefix, tier), 0) != 1) return true;
  }
  return false;
}

}  // namespace

// A profile without the key starts with 200 coins. Negative balances are valid and are returned as
// they are.
int UserData::Coin() { return ReadCounter(Configs::COIN, 200, -kMaxCount, kMaxCount); }
void UserData::SetCoin(int value) {
  // Written before the event, so a listener that calls Coin() gets the new amount.
  WriteInt(Configs::COIN, value);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::COIN_CHANGED);
}
int UserData::DragonOrb() { return ReadCounter(Configs::DRAGON_ORB, 0, -kMaxCount, kMaxCount); }
void UserData::SetDragonOrb(int value) { WriteInt(Configs::DRAGON_ORB, value); }
// A profile without the key starts with full hearts. Counts above HEART_MAX are kept, because the
// upper limit here is kMaxCount.
int UserData::Heart() { return ReadCounter(Configs::HEART, Configs::HEART_MAX, 0, kMaxCount); }
void UserData::SetHeart(int value) {
  // A heart taken without its countdown would never come back.
  Transaction change;
  // Must come before CheckHeart, which reads the count back to decide whether a countdown is
  // needed.
  WriteInt(Configs::HEART, value);
  CheckHeart();
}
std::string UserData::TimHeartCountdown() { return ReadTime(Configs::TIMER_KEY); }
void UserData::SetTimHeartCountdown(const std::string& value) { WriteTime(Configs::TIMER_KEY, value); }
bool UserData::IsInfinityHeart() { return ReadBool(Configs::INFINITY_HEART, false); }
void UserData::SetIsInfinityHeart(bool value) { WriteBool(Configs::INFINITY_HEART, value); }
std::string UserData::HeartTime() {
  std::string end = Store().GetString(Configs::HEART_TIME, "");
  if (end.empty() || engine::DateTime::Parse(end)) return end;
  // Read as "not set", an unreadable end would keep infinite hearts for ever. Cleared, so said once.
  engine::Log::Warningf(
      "stored time for \"{}\" is not in the form MM/dd/yyyy HH:mm:ss: \"{}\"; the infinite-hearts period ends",
      Configs::HEART_TIME, end);
  // Groups the two writes, which belong together: an empty end with the flag still on would be the
  // endless period described above.
  Transaction change;
  SetIsInfinityHeart(false);
  SetHeartTime("");
  return "";
}
void UserData::SetHeartTime(const std::string& value) { WriteTime(Configs::HEART_TIME, value); }

int UserData::SlipTool() { return ReadCounter(Configs::SLIP_TOOL, 0, 0, kMaxCount); }
// Negative counts are raised to 0 before they are stored, so spending at 0 leaves 0 and the next
// read has nothing to repair. The other tools do the same.
void UserData::SetSlipTool(int value) { WriteInt(Configs::SLIP_TOOL, std::max(value, 0)); }
int UserData::SortTool() { return ReadCounter(Configs::SORT_TOOL, 0, 0, kMaxCount); }
void UserData::SetSortTool(int value) { WriteInt(Configs::SORT_TOOL, std::max(value, 0)); }
int UserData::SniperTool() { return ReadCounter(Configs::SNIPER_TOOL, 0, 0, kMaxCount); }
void UserData::SetSniperTool(int value) { WriteInt(Configs::SNIPER_TOOL, std::max(value, 0)); }
int UserData::FreezeTool() { return ReadCounter(Configs::FREEZE_TOOL, 0, 0, kMaxCount); }
void UserData::SetFreezeTool(int value) {
  // Compared before the write, while FreezeTool() still gives the old count. Going from 2 to 3 is
  // tracked and from 3 to 2 is not; any increase counts, whatever its cause.
  if (value > FreezeTool()) VelmoraSDK::SDKManager::AddTrackingEvent("booster_freeze_buy");
  WriteInt(Configs::FREEZE_TOOL, std::max(value, 0));
}

int UserData::OwedWinRewardLevel() { return ReadInt(Configs::OWED_WIN_REWARD_LEVEL, 0); }
void UserData::SetOwedWinRewardLevel(int value) { WriteInt(Configs::OWED_WIN_REWARD_LEVEL, value); }

int UserData::CurrentLevel() {
  // Play only ever moves the level up by one from the first; anything outside this range was not
  // written by the game, and its neighbours (level - 1, level + 1) would leave the int range.
  constexpr int kMaxLevel = 1000000;
  const int level = ReadInt(Configs::CURRENT_LEVEL, Configs::START_LEVEL);
  if (level >= Configs::START_LEVEL && level <= kMaxLevel) return level;
  // Unlike ReadCounter, this does not settle on the nearest end: a stored 1000001 goes back to
  // START_LEVEL, not to 1000000. The reset is stored, so the next read is in range.
  engine::Log::Warningf("stored level {} is out of range; starting again from level {}", level, Configs::START_LEVEL);
  SetCurrentLevel(Configs::START_LEVEL);
  return Configs::START_LEVEL;
}
void UserData::SetCurrentLevel(int value) { WriteInt(Configs::CURRENT_LEVEL, value); }
int UserData::TutorialStep() { return ReadCounter(Configs::TUTORIAL_STEP, 0, -kMaxCount, kMaxCount); }
void UserData::SetTutorialStep(int value) { WriteInt(Configs::TUTORIAL_STEP, value); }
int UserData::PrincessLevel() { return ReadCounter(Configs::PRINCESS_LEVEL, 1, -kMaxCount, kMaxCount); }
void UserData::SetPrincessLevel(int value) { WriteInt(Configs::PRINCESS_LEVEL, value); }
// Every claim check walks the tiers from here down to 1.
int UserData::PrincessPassLevel() {
  // Only the upper end limits that walk; at 0 or below there is no tier to visit, so negative
  // values do no harm.
  return ReadCounter(Configs::PRINCESS_PASS_LEVEL, 1, -kMaxCount, Configs::PRINCESS_PASS_MAX_LEVEL);
}
// Not limited here: a level above PRINCESS_PASS_MAX_LEVEL is brought down to it at the next read.
void UserData::SetPrincessPassLevel(int value) { WriteInt(Configs::PRINCESS_PASS_LEVEL, value); }
std::string UserData::PrincessPassTime() { return ReadTime(Configs::PRINCESS_PASS_TIME); }
void UserData::SetPrincessPassTime(const std::string& value) { WriteTime(Configs::PRINCESS_PASS_TIME, value); }
bool UserData::IsPrincessVipPass() { return ReadBool(Configs::PRINCESS_VIP_PASS, false); }
void UserData::SetIsPrincessVipPass(bool value) { WriteBool(Configs::PRINCESS_VIP_PASS, value); }

// Music, sound and vibration count as on until a setting is stored.
bool UserData::IsMusic() { return ReadBool(Configs::IS_MUSIC, true); }
// Only stores the flag. SFXManager applies it to running music in CheckMusic, which is called
// through EventManager::OnSoundChanged.
void UserData::SetIsMusic(bool value) { WriteBool(Configs::IS_MUSIC, value); }
bool UserData::IsSound() { return ReadBool(Configs::IS_SOUND, true); }
void UserData::SetIsSound(bool value) { WriteBool(Configs::IS_SOUND, value); }
bool UserData::IsVibrate() { return ReadBool(Configs::IS_VIBRATE, true); }
void UserData::SetIsVibrate(bool value) { WriteBool(Configs::IS_VIBRATE, value); }

int UserData::DailyRewardCount() { return ReadCounter(Configs::DAILY_REWARD_COUNT, 0, -kMaxCount, kMaxCount); }
void UserData::SetDailyRewardCount(int value) { WriteInt(Configs::DAILY_REWARD_COUNT, value); }
std::string UserData::TimeDailyReward() { return ReadTime(Configs::TIME_DAILY_REWARD); }
void UserData::SetTimeDailyReward(const std::string& value) { WriteTime(Configs::TIME_DAILY_REWARD, value); }
std::string UserData::TimeNotifyDaily() { return ReadTime(Configs::TIME_NOTIFY_DAILY_REWARD); }
void UserData::SetTimeNotifyDaily(const std::string& value) { WriteTime(Configs::TIME_NOTIFY_DAILY_REWARD, value); }
std::string UserData::TimeRewardAltOffer() { return ReadTime(Configs::TIME_REWARD_ALT_OFFER); }
void UserData::SetTimeRewardAltOffer(const std::string& value) { WriteTime(Configs::TIME_REWARD_ALT_OFFER, value); }
// Held by the SDK's VL_Data and not under a key of this class, as are the unique event keys below.
float UserData::TotalRevTimePLayLevel() { return VelmoraSDK::VL_Data::TotalRevTimePLayLevel(); }
void UserData::SetTotalRevTimePLayLevel(float value) { VelmoraSDK::VL_Data::SetTotalRevTimePLayLevel(value); }
int UserData::SessionCount() { return ReadCounter(Configs::SESSION_COUNT, 0, -kMaxCount, kMaxCount); }
void UserData::SetSessionCount(int value) { WriteInt(Configs::SESSION_COUNT, value); }
// False for a profile without the key, so a new player reads as false until the flag is set.
bool UserData::FirstLogin() { return ReadBool(Configs::IS_FIRST_LOGIN, false); }
void UserData::SetFirstLogin(bool value) { WriteBool(Configs::IS_FIRST_LOGIN, value); }
std::string UserData::TimeFirstLogin() { return ReadTime(Configs::TIME_FIRST_LOGIN); }
void UserData::SetTimeFirstLogin(const std::string& value) { WriteTime(Configs::TIME_FIRST_LOGIN, value); }

int UserData::WinCount() { return ReadCounter(Configs::WIN_COUNT, 0, -kMaxCount, kMaxCount); }
void UserData::SetWinCount(int value) { WriteInt(Configs::WIN_COUNT, value); }
// Read without limits, like the other ReadInt getters below, so arithmetic on the result does not
// have the overflow margin that ReadCounter gives.
int UserData::LastLevel() { return ReadInt(Configs::LAST_LEVEL, 1); }
void UserData::SetLastLevel(int value) { WriteInt(Configs::LAST_LEVEL, value); }
int UserData::PlayCount() { return ReadCounter(Configs::PLAY_COUNT, 0, -kMaxCount, kMaxCount); }
void UserData::SetPlayCount(int value) { WriteInt(Configs::PLAY_COUNT, value); }
int UserData::LastRateLevel() { return ReadInt(Configs::LAST_RATE_LEVEL, 0); }
void UserData::SetLastRateLevel(int value) { WriteInt(Configs::LAST_RATE_LEVEL, value); }
int UserData::LevelSpin() { return ReadInt(Configs::SPIN_COUNT, 6); }
void UserData::SetLevelSpin(int value) { WriteInt(Configs::SPIN_COUNT, value); }
int UserData::LanguageId() { return ReadInt(Configs::LANGUAGE_ID, 1); }
void UserData::SetLanguageId(int value) { WriteInt(Configs::LANGUAGE_ID, value); }
int UserData::CurrentLanguage() { return ReadInt(Configs::CHECK_LANGUAGE, 0); }
void UserData::SetCurrentLanguage(int value) { WriteInt(Configs::CHECK_LANGUAGE, value); }
int UserData::LastLevelReceiveReward() { return ReadInt(Configs::LAST_LEVEL_RECEIVE_REWARD, 2); }
void UserData::SetLastLevelReceiveReward(int value) { WriteInt(Configs::LAST_LEVEL_RECEIVE_REWARD, value); }

bool UserData::CheckUniqueKey(const std::string& eventName) { return VelmoraSDK::VL_Data::CheckUniqueKey(eventName); }
void UserData::SetUniqueKey(const std::string& eventName) { VelmoraSDK::VL_Data::SetUniqueKey(eventName); }

// Starts the countdown only when none is stored and hearts are missing. Losing a second heart
// therefore keeps the time stored for the first one.
void UserData::CheckHeart() {
  if (!TimHeartCountdown().empty() || Heart() >= Configs::HEART_MAX) return;
  // Stores the present UTC moment, which marks the start of the wait and not its end.
  SetTimHeartCountdown(engine::Clock::UtcNow().Format());
}

Configs::PRINCESS_PASS_STATE UserData::GetPrincessPassState() {
  using State = Configs::PRINCESS_PASS_STATE;
  // The start level itself is still locked: if PRINCESS_PASS_START were 10, the pass would open at
  // level 11.
  if (CurrentLevel() <= Configs::PRINCESS_PASS_START) return State::LOCKED;
  const std::optional<engine::DateTime> end = engine::DateTime::Parse(PrincessPassTime());
  // Without a readable end time the pass cannot expire, so an unlocked pass counts as ongoing
  // before any time is stored.
  if (!end) return State::ONGOING;
  // The exact end moment already counts as expired. The comparison uses UTC, so the stored end
  // must be in UTC too.
  return *end - engine::Clock::UtcNow() <= 0 ? State::EXPIRED : State::ONGOING;
}

bool UserData::CheckAvailblePrincessPassReward() {
  // Only a locked pass is ruled out; after expiry, tiers already reached still count as available.
  if (GetPrincessPassState() == Configs::PRINCESS_PASS_STATE::LOCKED) return false;
  const int reached = PrincessPassLevel();
  if (reached < 1) return false;
  if (AnyUnclaimed("PrincessPass_norm_", reached)) return true;
  // VIP tiers count only for owners of the VIP pass. With tiers 1 and 2 reached and both normal
  // rewards claimed, a player without it gets false even though the VIP cells are unclaimed.
  return IsPrincessVipPass() && AnyUnclaimed("PrincessPass_vip_", reached);
}
