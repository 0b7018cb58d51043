#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/IServiceScreenPresenter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {
class RectTransform;

// Draws service screens in the window over everything else: a backdrop that swallows taps on the
// game, a panel with the title, the message, the countdown (or a rating's stars: a tap lights the
// star and those before it) and one button per answer, all alike. A press
// answers on the next frame and takes the screen down; screens still up when the presenter goes
// are taken down and answered with -1.
class CanvasScreenPresenter final : public IServiceScreenPresenter {
 public:
  CanvasScreenPresenter();
  ~CanvasScreenPresenter() override;
  CanvasScreenPresenter(const CanvasScreenPresenter&) = delete;
  CanvasScreenPresenter& operator=(const CanvasScreenPresenter&) = delete;

  void Show(const ServiceScreen& screen, Answered answered) override;
  void ShowAdView(const std::string& key, AdFormat format, AdViewPosition position) override;
  void HideAdView(const std::string& key) override;
  std::size_t OpenCount() const { return open_.size(); }
  std::size_t AdViewCount() const { return views_.size(); }

 private:
  struct Open {
    Ref<GameObject> root;
    Answered answered;
    int stars = 0;
  };
  void Answer(std::uint64_t id, int button);
  void AddStars(std::uint64_t id, RectTransform* panel, int count);
  void LightStars(std::uint64_t id, int lit);

  std::map<std::uint64_t, Open> open_;
  std::map<std::string, Ref<GameObject>> views_;
  std::uint64_t nextId_ = 1;
  std::shared_ptr<int> alive_;
};

}  // namespace engine
