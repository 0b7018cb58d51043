/*
 * Connects lower layers to the running game through callbacks: the SDK reports a finished remote
 * copy, and the analytics fetch the current level's statistics or have them updated.
 */
#include "game/app/GameplayHooks.h"

#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/DataRemoteUser.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "sdk/FirebaseManager.h"

namespace {

// Looked up on each call, so the callbacks keep no pointer to an earlier level; null when no
// controller exists.
LevelController* RunningLevel() {
  GameController* controller = GameController::Instance();
  return controller ? controller->Level() : nullptr;
}

}  // namespace

void AfterRemoteCopy() {
  EventManager::EmitEvent(EventManager::EVENT_TYPE::REMOTE_FETCHED);
  if (DataRemoteUser* data = DataRemoteUser::Instance()) data->GetDataTime();
}

void InstallGameplayHooks() {
  VelmoraSDK::FirebaseManager::SetAfterCopyHook(&AfterRemoteCopy);
  LevelAnalyticsHandler::SetLevelSource({
      [] {
        LevelController* level = RunningLevel();
        return level ? level->LevelStatistics() : nullptr;
      },
      [] {
        if (LevelController* level = RunningLevel()) level->UpdateLevelStats();
      },
  });
}
