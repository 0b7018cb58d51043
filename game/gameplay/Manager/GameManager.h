#pragma once
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/net/RequestHandle.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/Singleton.h"

// First component of the start-up scene: prepares the run, survives every scene load and is the
// only way between scenes. Its creation step is its own, so its IsValid stays false.
class GameManager : public Singleton<GameManager> {
 public:
  // The country answer never arrives after the manager is gone.
  ~GameManager() override;

  // Changes scene; with the splash the transition covers the screen first and the load starts
  // once it is closed (it reopens by itself except towards GAMEPLAY).
  void LoadScene(Configs::SCENE_INDEX scene, bool isShowSplash);
  // Credits the hearts regenerated since the stored interval start.
  void RefreshHeart();
  // Asks the network time without waiting for it when an infinite-hearts period is stored, and
  // ends the period once the answer shows its end has passed (the device clock when none comes).
  void CheckHeartInfinity();
  // Whole days from a stored date to today (UTC); 0 when unparsable or in the future.
  static int GetDaysSinceNotify(const std::string& storedDateStr);

  Configs::SCENE_INDEX SceneIndex() const { return sceneIndex_; }
  bool IsCompletedLevel() const { return isCompletedLevel_; }
  void SetIsCompletedLevel(bool value) { isCompletedLevel_ = value; }
  // "Unknown" until the start-up lookup answers; none when the answer names no country.
  const std::optional<std::string>& CountryCode() const { return countryCode_; }

  void Awake() override;

 private:
  engine::Routine LoadAsynch(int sceneIndex);
  engine::Routine ShowToastWhenShown(std::string text);
  engine::Routine GetCountryCodeFromAPI();
  void SetFirstLogin();
  static void EndHeartInfinityPassedAt(engine::DateTime now);
  static void LogDeviceInfo();

  Configs::SCENE_INDEX sceneIndex_{};  // LOAD (checked in the source)
  bool isCompletedLevel_ = false;
  std::optional<std::string> countryCode_ = "Unknown";
  engine::DateTime _startTime;
  engine::RequestHandle countryRequest_;
  engine::RequestHandle timeRequest_;
};
