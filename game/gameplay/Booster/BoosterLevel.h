#pragma once

class GameController;
class LevelController;

// The boosters' way to the running level.
struct BoosterLevel {
  static GameController* Controller();
  // Null while no level is loaded.
  static LevelController* Level();
  // Null with a warning naming the booster, so a start without a level leaves a trace.
  static LevelController* RequireLevel(const char* booster);
};
