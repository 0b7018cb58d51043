#pragma once
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

// A timeline of tweens and callbacks. Build it before it starts: tweens added later, tweens that
// have started or already belong to a sequence are refused. Nested tweens follow the sequence's
// clock (their own time-scale and speed options do not apply). A sequence without a target takes
// the target of its first tween. Its default ease is linear.
class Sequence final : public Tween {
 public:
  explicit Sequence(Ref<Object> target = nullptr);
  ~Sequence() override;

  void Append(std::shared_ptr<Tween> tween);
  // At the start of the last tween, callback or interval added.
  void Join(std::shared_ptr<Tween> tween);
  void Insert(float at, std::shared_ptr<Tween> tween);
  void AppendInterval(float seconds);
  // Shifts everything already added later by `seconds`.
  void PrependInterval(float seconds);
  void AppendCallback(Callback fn);
  void InsertCallback(float at, Callback fn);

 protected:
  bool Begin() override { return true; }
  void Evaluate(float eased, float linear) override;
  void OnLoopWrap(bool forward) override;

 private:
  struct Item {
    float start = 0.f;
    std::shared_ptr<Tween> tween;
    Callback callback;
  };
  bool CanEdit() const;
  bool Adopt(const std::shared_ptr<Tween>& tween);
  void Place(Item item);
  void AdvanceChild(Tween& child, float start, float now);

  std::vector<Item> items_;  // ordered by start; equal starts keep the order they were added in
  float lastStart_ = 0.f;
  float previous_ = -1.f;
};

}  // namespace engine
