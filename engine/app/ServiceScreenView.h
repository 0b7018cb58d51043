#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Text;

// Lives on a drawn service screen: counts its countdown down in real time (an ad suspends the game
// and its clocks) and tells the presenter when the screen goes away without a press.
class ServiceScreenView final : public Component {
 public:
  // `doneText` replaces the countdown once it has run out.
  void Begin(float countdownSeconds, Text* countdownText, std::string doneText = {});
  bool CountdownElapsed() const;
  // Runs if the tree is destroyed before the presenter let go of it.
  void SetOnGone(std::function<void()> onGone) { onGone_ = std::move(onGone); }
  void Release() { onGone_ = nullptr; }
  void Update() override;
  void OnDestroy() override;

 private:
  float countdown_ = 0.f;
  double shownAt_ = 0.0;
  Ref<Text> countdownText_;
  std::string doneText_;
  std::function<void()> onGone_;
};

}  // namespace engine
