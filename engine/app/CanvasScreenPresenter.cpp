/*
 * Builds service screens and ad placeholders as UI canvases above the game and reports how each
 * screen was answered. Show keeps the screen's root and callback in open_ under a fresh id; button
 * clicks and the view's gone hook both lead to Answer, which removes the entry, so a screen is
 * answered at most once. Callbacks go out through MainThreadQueue. Ad views live in views_ under
 * the caller's key and give no answer. Handlers hold a weak pointer to alive_ and do nothing once
 * the presenter is gone.
 */
#include "engine/app/CanvasScreenPresenter.h"

#include "engine/app/ServiceScreenView.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <string>
#include <utility>

namespace engine {
namespace {

constexpr int kSortingOrder = 32000;                    // above every game canvas, popups included
constexpr int kAdViewSortingOrder = kSortingOrder - 1;  // over the game, under full-screen screens
// Sizes on the 720-wide reference canvas: a phone banner 50 units tall, a 300 x 250 rectangle.
constexpr Vector2 kBannerSize{720, 100};
constexpr Vector2 kMrecSize{600, 500};
constexpr const char* kButtonSprite = "button/blue";
constexpr const char* kStarSprite = "icon/star";
constexpr float kStarSize = 84.f;

// A lit star in its gold, an unlit one in grey.
void LightStar(UIImage* star, bool lit) {
  star->SetMaterial(lit ? "" : "Greyscale");
  star->SetMaterialInt("_IsEnable", lit ? 0 : 1);
  star->SetColor(lit ? Color::White() : Color{1.f, 1.f, 1.f, 0.8f});
}

RectTransform* MakeRect(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                        Vector2 offsetMax) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
  return rect;
}

// The inset is taken off every side, so the upper offset is negated: {16, 16} leaves a 16-unit
// border.
RectTransform* Stretch(const char* name, Transform* parent, Vector2 inset = {}) {
  return MakeRect(name, parent, {0, 0}, {1, 1}, inset, {-inset.x, -inset.y});
}

Text* MakeText(RectTransform* rect, const std::string& content, int size, bool bold, Color color) {
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->SetText(content);
  text->SetFontSize(size);
  text->SetBold(bold);
  text->SetColor(color);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  return text;
}

GameObject* MakeCanvasRoot(const char* name = "ServiceScreen", int sortingOrder = kSortingOrder) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  // Scaling by width alone keeps the canvas 720 units wide at any aspect, so a banner spans the
  // screen.
  scaler->SetMatchWidthOrHeight(0.f);
  root->AddComponent<CanvasGroup>();
  Object::DontDestroyOnLoad(root);
  // The platform's own screens go on while the game is suspended behind a full-screen ad.
  Engine::Current().KeepRunningWhileSuspended(root);
  return root;
}

RectTransform* MakePanel(Transform* root, bool fullScreen) {
  auto* backdrop = Stretch("Backdrop", root)->gameObject()->AddComponent<UIImage>();
  backdrop->SetColor({0.f, 0.f, 0.f, fullScreen ? 0.92f : 0.7f});
  // Catches clicks that miss the buttons, so they don't reach the game below.
  backdrop->SetRaycastTarget(true);

  RectTransform* panel = fullScreen ? Stretch("Panel", root, {16, 16})
                                    : MakeRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, -260}, {300, 260});
  auto* image = panel->gameObject()->AddComponent<UIImage>();
  image->SetSprite(fullScreen ? "panel/dark" : "panel/popup");
  image->SetType(UIImage::Type::Sliced);
  return panel;
}

// Where a view's anchor and pivot sit on the screen: 0, 0.5 or 1 on each axis.
Vector2 AnchorOf(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopLeft: return {0, 1};
    case AdViewPosition::TopCenter: return {0.5f, 1};
    case AdViewPosition::TopRight: return {1, 1};
    case AdViewPosition::CenterLeft: return {0, 0.5f};
    case AdViewPosition::Centered: return {0.5f, 0.5f};
    case AdViewPosition::CenterRight: return {1, 0.5f};
    case AdViewPosition::BottomLeft: return {0, 0};
    case AdViewPosition::BottomCenter: return {0.5f, 0};
    case AdViewPosition::BottomRight: return {1, 0};
  }
  return {0.5f, 0};
}

// Places the rectangle so that its own anchor point falls on the same point of the screen. A 720 x
// 100 banner at TopCenter, anchor {0.5, 1}, gets min {-360, -100} and max {360, 0}: centred and
// hanging from the top edge.
void PlaceView(RectTransform* rect, Vector2 anchor, Vector2 size) {
  rect->SetAnchors(anchor, anchor);
  const Vector2 min{-anchor.x * size.x, -anchor.y * size.y};
  rect->SetOffsetMin(min);
  rect->SetOffsetMax({min.x + size.x, min.y + size.y});
}

}  // namespace

CanvasScreenPresenter::CanvasScreenPresenter() : alive_(std::make_shared<int>(0)) {}

CanvasScreenPresenter::~CanvasScreenPresenter() {
  if (Engine::HasCurrent())
    for (auto& [key, view] : views_)
      if (GameObject* root = view.Get()) Object::Destroy(root);
  // Emptied first, so a gone hook that fires during the teardown finds nothing in Answer and can't
  // give a second answer.
  auto open = std::move(open_);
  open_.clear();
  for (auto& [id, screen] : open) {
    if (Engine::HasCurrent()) {
      if (GameObject* root = screen.root.Get()) {
        if (auto* view = root->GetComponent<ServiceScreenView>()) view->Release();
        Object::Destroy(root);
      }
    }
    // A waiting caller still hears back: no button, countdown not elapsed, no stars. The task owns
    // the callback and doesn't refer to the presenter.
    if (screen.answered) MainThreadQueue::Post([answered = std::move(screen.answered)] { answered({-1, false, 0}); });
  }
}

void CanvasScreenPresenter::Show(const ServiceScreen& screen, Answered answered) {
  const std::uint64_t id = nextId_++;
  GameObject* root = MakeCanvasRoot();
  RectTransform* panel = MakePanel(root->transform(), screen.fullScreen);
  const Color ink = screen.fullScreen ? Color::White() : Color{0.29f, 0.19f, 0.12f, 1.f};

  // On the 520-tall popup the rows stack from the bottom as buttons 36 to 136, countdown 150 to
  // 220, message 230 to 380 and title 390 to 490. A full-screen panel gives its extra height to
  // the message.
  MakeText(MakeRect("Title", panel, {0, 1}, {1, 1}, {32, -130}, {-32, -30}), screen.title, 44, true, ink);
  Text* message = MakeText(Stretch("Message", panel, {40, 0}), screen.message, 30, false, ink);
  message->GetRectTransform()->SetOffsetMin({40, 230});
  message->GetRectTransform()->SetOffsetMax({-40, -140});
  Text* countdown = MakeText(MakeRect("Countdown", panel, {0, 0}, {1, 0}, {32, 150}, {-32, 220}), "", 40, true, ink);

  RectTransform* row = MakeRect("Buttons", panel, {0, 0}, {1, 0}, {32, 36}, {-32, 136});
  const auto count = static_cast<float>(screen.buttons.size());
  std::weak_ptr<int> alive = alive_;
  for (std::size_t i = 0; i < screen.buttons.size(); ++i) {
    // Equal shares of the row: with two buttons, 0 to 0.5 and 0.5 to 1, less 8 units at each side.
    // With no buttons the loop body never runs, so a count of zero is not divided by.
    const float left = static_cast<float>(i) / count, right = static_cast<float>(i + 1) / count;
    RectTransform* rect = MakeRect("Button", row, {left, 0}, {right, 1}, {8, 0}, {-8, 0});
    auto* image = rect->gameObject()->AddComponent<UIImage>();
    // Every answer the same size and style: a platform screen never nudges the player to one.
    image->SetSprite(kButtonSprite);
    image->SetType(UIImage::Type::Sliced);
    auto* button = rect->gameObject()->AddComponent<Button>();
    MakeText(Stretch("Label", rect, {8, 4}), screen.buttons[i], 32, true, Color::White());
    const int index = static_cast<int>(i);
    // alive is checked before this is used, as the button can outlive the presenter.
    button->onClick.Add({this, i}, [this, alive, id, index] {
      if (alive.lock()) Answer(id, index);
    });
  }

  if (screen.stars > 0) AddStars(id, panel, screen.stars);
  auto* view = root->AddComponent<ServiceScreenView>();
  view->Begin(screen.countdownSeconds, countdown, screen.countdownDone);
  // A screen that goes away without a click answers -1, so the caller isn't left waiting.
  view->SetOnGone([this, alive, id] {
    if (alive.lock()) Answer(id, -1);
  });
  open_.emplace(id, Open{Ref<GameObject>(root), std::move(answered), 0});
}

// Five stars make a row 5 * 84 = 420 units wide, from -210 to 210, and each star gets 84 units
// less 4 on each side, 76.
void CanvasScreenPresenter::AddStars(std::uint64_t id, RectTransform* panel, int count) {
  // Between the message and the answers, where a countdown would be.
  RectTransform* row = MakeRect("Stars", panel, {0.5f, 0}, {0.5f, 0}, {-count * kStarSize * 0.5f, 154},
                                {count * kStarSize * 0.5f, 154 + kStarSize});
  std::weak_ptr<int> alive = alive_;
  for (int i = 0; i < count; ++i) {
    const float left = static_cast<float>(i) / static_cast<float>(count);
    const float right = static_cast<float>(i + 1) / static_cast<float>(count);
    RectTransform* rect = MakeRect("Star", row, {left, 0}, {right, 1}, {4, 4}, {-4, -4});
    auto* image = rect->gameObject()->AddComponent<UIImage>();
    image->SetSprite(kStarSprite);
    image->SetPreserveAspect(true);
    LightStar(image, false);
    auto* button = rect->gameObject()->AddComponent<Button>();
    // Star i stands for a rating of i + 1: clicking the third, i = 2, lights three.
    const int lit = i + 1;
    button->onClick.Add({this, static_cast<std::uintptr_t>(i)}, [this, alive, id, lit] {
      if (alive.lock()) LightStars(id, lit);
    });
  }
}

// Keeps the rating for Answer to report, then repaints the row. A later click may lower it: 5 and
// then 2 leaves two lit.
void CanvasScreenPresenter::LightStars(std::uint64_t id, int lit) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  it->second.stars = lit;
  GameObject* root = it->second.root.Get();
  Transform* row = root ? root->transform()->Find("Panel/Stars") : nullptr;
  if (!row) return;
  int index = 0;
  // Relies on the stars coming back in creation order and on the row having no UIImage of its own,
  // which would shift the count by one.
  for (UIImage* star : row->gameObject()->GetComponentsInChildren<UIImage>()) LightStar(star, index++ < lit);
}

void CanvasScreenPresenter::ShowAdView(const std::string& key, AdFormat format, AdViewPosition position) {
  // One view per key: showing it again replaces the old one.
  HideAdView(key);
  const bool banner = format == AdFormat::Banner;
  GameObject* root = MakeCanvasRoot("AdView", kAdViewSortingOrder);
  RectTransform* panel = MakeRect("Ad", root->transform(), {}, {}, {}, {});
  PlaceView(panel, AnchorOf(position), banner ? kBannerSize : kMrecSize);
  auto* image = panel->gameObject()->AddComponent<UIImage>();
  image->SetSprite("panel/popup");
  image->SetType(UIImage::Type::Sliced);
  // Neither the image nor its labels take clicks, so the game under an ad view still gets them.
  image->SetRaycastTarget(false);
  const Color ink{0.29f, 0.19f, 0.12f, 1.f};
  if (banner) {
    MakeText(Stretch("Label", panel, {24, 8}), "Advertisement - banner", 30, true, ink);
  } else {
    MakeText(MakeRect("Label", panel, {0, 1}, {1, 1}, {24, -110}, {-24, -30}), "Advertisement", 40, true, ink);
    MakeText(Stretch("Body", panel, {40, 120}), "Medium rectangle", 30, false, ink);
  }
  views_[key] = Ref<GameObject>(root);
}

void CanvasScreenPresenter::HideAdView(const std::string& key) {
  auto it = views_.find(key);
  if (it == views_.end()) return;
  if (GameObject* root = it->second.Get(); root && !root->IsDestroying()) Object::Destroy(root);
  views_.erase(it);
}

void CanvasScreenPresenter::Answer(std::uint64_t id, int button) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  // Moved out and erased before the object is touched, so a gone hook raised from here on finds
  // nothing.
  Open screen = std::move(it->second);
  open_.erase(it);
  ScreenAnswer answer{button, false, screen.stars};
  if (GameObject* root = screen.root.Get()) {
    if (auto* view = root->GetComponent<ServiceScreenView>()) {
      answer.countdownElapsed = view->CountdownElapsed();
      view->Release();
    }
    if (!root->IsDestroying()) Object::Destroy(root);
  }
  if (!screen.answered) return;
  // Posted, so the callback doesn't run inside the click handler and can open another screen; it
  // holds no reference to the presenter.
  MainThreadQueue::Post([answered = std::move(screen.answered), answer] { answered(answer); });
}

}  // namespace engine
