/*
 * Sets up a repeatable world by replacing the log sink, clock source and random seed before the
 * engine is created, then ticks it by hand. The destructor destroys the engine first, while the
 * sink and clock are still in place.
 */
#include "engine/core/TestHost.h"

#include "engine/core/Clock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

TestHost::TestHost(std::int64_t utcNowSeconds, std::uint32_t seed)
    : utcNow_(std::make_shared<std::int64_t>(utcNowSeconds)) {
  previousSink_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    logs_.push_back({level, std::string(text)});
  });
  MainThreadQueue::Clear();
  // The source holds a weak pointer, so it reads 0 rather than a dead value once the host is gone.
  std::weak_ptr<std::int64_t> weak = utcNow_;
  Clock::SetSource([weak] {
    auto now = weak.lock();
    return now ? *now : 0;
  });
  Clock::SetLocalOffsetSeconds(0);
  Random::InitState(seed);
  engine_ = std::make_unique<Engine>();
}

TestHost::~TestHost() {
  engine_.reset();
  MainThreadQueue::Clear();
  Clock::SetSource({});
  Log::SetSink(std::move(previousSink_));
}

void TestHost::Step(int frames, float delta) {
  for (int i = 0; i < frames; ++i) {
    if (clockFollows_) {
      // Whole seconds move the clock and the rest carries over: three steps of 0.4 add 1 second
      // and leave 0.2.
      clockCarry_ += delta;
      double whole = std::floor(clockCarry_);
      *utcNow_ += static_cast<std::int64_t>(whole);
      clockCarry_ -= whole;
    }
    engine_->Tick(delta);
  }
}

void TestHost::Advance(float seconds, float delta) {
  // Partial frames round up, so 0.25 s at 0.1 gives 3 frames; the small subtraction stops rounding
  // noise from adding one more.
  int frames = static_cast<int>(std::ceil(seconds / delta - 1e-4));
  Step(frames, delta);
}

void TestHost::SetUtcNow(std::int64_t seconds) {
  *utcNow_ = seconds;
  clockCarry_ = 0;
}

bool TestHost::HasLog(std::string_view fragment) const { return CountLog(fragment) > 0; }

int TestHost::CountLog(std::string_view fragment) const {
  int n = 0;
  for (const auto& l : logs_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
