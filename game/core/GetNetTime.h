#pragma once
#include <functional>

#include "engine/core/DateTime.h"
#include "engine/net/RequestHandle.h"

// Network time that never blocks the frame: the "date" header of the configured time server is
// fetched in the background and kept as an offset to the device's UTC clock, so a device clock
// moved forward cannot end infinite hearts early. Main thread only.
class GetNetTime {
 public:
  using Callback = std::function<void(engine::DateTime)>;

  // The best time known now: the device's UTC clock moved by the offset of the last answer, or
  // the device clock alone until the server has answered.
  static engine::DateTime Now();
  // True once the time server has answered with a readable date in this run.
  static bool IsKnown();
  // Asks the server without waiting. On a later frame the offset is kept (unless a newer request
  // was made meanwhile) and `done` runs with Now(); a failure logs one warning and keeps the offset
  // known before. Cancel the handle when the owner of `done` goes away.
  static engine::RequestHandle Fetch(Callback done = {});
  // Forgets the offset; answers to earlier fetches are ignored. A fresh run's state, for tests.
  static void Reset();
};
