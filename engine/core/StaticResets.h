#pragma once

namespace engine {

// Process-wide statics that a fresh run starts without: the single-instance bases add the reset of
// each type the program uses, so tests and tools that play several runs in one process restore
// them all without keeping a list.
struct StaticResets {
  using Reset = void (*)();
  // Adds `reset` once (a second add of the same function is ignored); returns true, so a static
  // member can be initialised with the call. Safe during static initialisation.
  static bool Add(Reset reset);
  // Runs every added reset, in the order they were added.
  static void RunAll();
  static int Count();
};

}  // namespace engine
