/*
 * Looks the running level up through the GameController instance on each call and stores nothing,
 * so callers must handle null both without a controller and without a level.
 */
#include "game/gameplay/Booster/BoosterLevel.h"

#include "engine/core/Log.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

GameController* BoosterLevel::Controller() { return GameController::Instance(); }

LevelController* BoosterLevel::Level() {
  GameController* controller = Controller();
  return controller ? controller->Level() : nullptr;
}

LevelController* BoosterLevel::RequireLevel(const char* booster) {
  LevelController* level = Level();
  if (!level) engine::Log::Warningf("{}: no level is running", booster);
  return level;
}
