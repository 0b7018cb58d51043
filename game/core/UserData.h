#pragma once
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/Singleton.h"

// The persistent player profile. Every member reads or writes the preferences store directly:
// no cache, so a write is seen by the next read anywhere. Booleans are stored as 1/0 and read true
// only for exactly 1; times are stored texts ("MM/dd/yyyy HH:mm:ss", UTC), "" meaning not set, and a
// stored text that does not parse reads as "".
class UserData : public Singleton<UserData> {
 public:
  // One economy action (a purchase with what it buys, a claim, a win) over the current store: its
  // writes are read back at once and kept together at the scope's end, or none of them. Scopes
  // nest into the outermost; one left by an exception takes its writes back
  // (engine::PreferencesStore::Transaction).
  class Transaction {
   public:
    Transaction() : transaction_(engine::PreferencesStore::Current()) {}

   private:
    engine::PreferencesStore::Transaction transaction_;
  };

  static int Coin();
  // Emits COIN_CHANGED after storing, also when the value is unchanged.
  static void SetCoin(int value);
  static int DragonOrb();
  static void SetDragonOrb(int value);
  static int Heart();
  // Stores unclamped, then runs CheckHeart.
  static void SetHeart(int value);
  static std::string TimHeartCountdown();
  static void SetTimHeartCountdown(const std::string& value);
  static bool IsInfinityHeart();
  static void SetIsInfinityHeart(bool value);
  // An end stored in an unreadable form ends the period: "" and IsInfinityHeart false.
  static std::string HeartTime();
  static void SetHeartTime(const std::string& value);

  // Booster stocks; a negative value is stored as 0.
  static int SlipTool();
  static void SetSlipTool(int value);
  static int SortTool();
  static void SetSortTool(int value);
  static int SniperTool();
  static void SetSniperTool(int value);
  static int FreezeTool();
  // Every increase is reported as "booster_freeze_buy", whatever its source.
  static void SetFreezeTool(int value);

  // The level whose win reward waits to be collected, 0 for none; written with the level advance.
  static int OwedWinRewardLevel();
  static void SetOwedWinRewardLevel(int value);

  static int CurrentLevel();
  static void SetCurrentLevel(int value);
  static int TutorialStep();
  static void SetTutorialStep(int value);
  static int PrincessLevel();
  static void SetPrincessLevel(int value);
  static int PrincessPassLevel();
  static void SetPrincessPassLevel(int value);
  static std::string PrincessPassTime();
  static void SetPrincessPassTime(const std::string& value);
  static bool IsPrincessVipPass();
  static void SetIsPrincessVipPass(bool value);

  static bool IsMusic();
  static void SetIsMusic(bool value);
  static bool IsSound();
  static void SetIsSound(bool value);
  static bool IsVibrate();
  static void SetIsVibrate(bool value);

  static int DailyRewardCount();
  static void SetDailyRewardCount(int value);
  static std::string TimeDailyReward();
  static void SetTimeDailyReward(const std::string& value);
  static std::string TimeNotifyDaily();
  static void SetTimeNotifyDaily(const std::string& value);
  static std::string TimeRewardAltOffer();
  static void SetTimeRewardAltOffer(const std::string& value);
  static float TotalRevTimePLayLevel();
  static void SetTotalRevTimePLayLevel(float value);
  static int SessionCount();
  static void SetSessionCount(int value);
  static bool FirstLogin();
  static void SetFirstLogin(bool value);
  static std::string TimeFirstLogin();
  static void SetTimeFirstLogin(const std::string& value);

  static int WinCount();
  static void SetWinCount(int value);
  static int LastLevel();
  static void SetLastLevel(int value);
  static int PlayCount();
  static void SetPlayCount(int value);
  static int LastRateLevel();
  static void SetLastRateLevel(int value);
  static int LevelSpin();
  static void SetLevelSpin(int value);
  static int LanguageId();
  static void SetLanguageId(int value);
  static int CurrentLanguage();
  static void SetCurrentLanguage(int value);
  static int LastLevelReceiveReward();
  static void SetLastLevelReceiveReward(int value);

  // One-shot flags; never cleared.
  static bool CheckUniqueKey(const std::string& eventName);
  static void SetUniqueKey(const std::string& eventName);

  // Starts the heart-regeneration interval now when none runs and hearts are below the maximum.
  static void CheckHeart();
  static Configs::PRINCESS_PASS_STATE GetPrincessPassState();
  // A pass tier at or below the reached one is unclaimed (the premium track only when owned).
  static bool CheckAvailblePrincessPassReward();
};
