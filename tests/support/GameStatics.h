#pragma once
#include "Gameplay/DataRemoteUser.h"
#include "Gameplay/GameController.h"
#include "Manager/AssetsManager.h"
#include "Manager/EventManager.h"
#include "Manager/GameManager.h"
#include "Manager/GameUI.h"
#include "Manager/HomeUI.h"
#include "Manager/SFXManager.h"
#include "Manager/UIManager.h"
#include "Manager/VFXManager.h"
#include "UI/Tutorial.h"
#include "Utils/LevelAnalyticsHandler.h"
#include "Utils/UserData.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "tests/support/EngineStatics.h"

// For test programs that link the game. Tests share one process, so each starts from a fresh
// run's process-wide state; a new single-instance component is added here once.
namespace testsupport {

// Every single-instance component forgotten, the SDK's statics as at launch, no event handlers.
inline void ResetGameStatics() {
  Singleton<AssetsManager>::ResetStaticsForTests();
  Singleton<DataRemoteUser>::ResetStaticsForTests();
  Singleton<EventManager>::ResetStaticsForTests();
  Singleton<GameController>::ResetStaticsForTests();
  Singleton<GameManager>::ResetStaticsForTests();
  Singleton<GameUI>::ResetStaticsForTests();
  Singleton<HomeUI>::ResetStaticsForTests();
  Singleton<LevelAnalyticsHandler>::ResetStaticsForTests();
  Singleton<SFXManager>::ResetStaticsForTests();
  Singleton<Tutorial>::ResetStaticsForTests();
  Singleton<UIManager>::ResetStaticsForTests();
  Singleton<UserData>::ResetStaticsForTests();
  Singleton<VFXManager>::ResetStaticsForTests();
  VelmoraSDK::FirebaseManager::ResetStaticsForTests();
  VelmoraSDK::VL_Singleton<VelmoraSDK::SDKManager>::ResetStaticsForTests();
  VelmoraSDK::VL_Singleton<VelmoraSDK::MediationManager>::ResetStaticsForTests();
  EventManager::ClearAllHandlers();
}

// The statics above and the engine's: no services installed and no preferences store.
inline void ResetGameState() {
  ResetGameStatics();
  ResetEngineState();
}

}  // namespace testsupport
