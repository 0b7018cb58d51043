#pragma once
#include "game/gameplay/DataRemoteUser.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/core/Manager/SFXManager.h"
#include "game/ui/Manager/UIManager.h"
#include "game/core/Manager/VFXManager.h"
#include "game/ui/Tutorial.h"
#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/UserData.h"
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
