#pragma once

namespace engine {

// Work that completes on a later frame (scene loads, template instantiation). Polled with IsDone.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.f : progress_; }
  void SetProgress(float p) { progress_ = p; }
  void Complete() { done_ = true; }

 private:
  bool done_ = false;
  float progress_ = 0.f;
};

}  // namespace engine
