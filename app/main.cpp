// The player's entry. The demo scene at build index 2 stands in until the game registers its own.
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

#include <cmath>
#include <string>

namespace {
using namespace engine;

SpriteRenderer* Place(const std::string& sprite, Vector2 at, float scale = 1.f, float angle = 0.f, int order = 0) {
  GameObject* go = GameObject::Create(sprite);
  go->transform()->SetPosition({at.x, at.y, 0});
  go->transform()->SetLocalScale({scale, scale, 1});
  go->transform()->SetEulerAngles({0, 0, angle});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprites::Get(sprite));
  r->SetSortingOrder(order);
  return r;
}

// Screen-space HUD drawn through the renderer's overlay list.
class DemoHud final : public Component {
 public:
  void LateUpdate() override {
    Vector2 s = Input::ScreenSize();
    const float k = s.x / 720.f;
    DrawList& ui = Renderer::Get().Submit({});
    ui.AddSliced(Sprites::Get("panel/dark"), {12 * k, 12 * k, s.x - 24 * k, 88 * k}, Color::White(), k);
    ui.AddSprite(Sprites::Get("icon/coin"), {28 * k, 24 * k, 64 * k, 64 * k});
    ui.AddSliced(Sprites::Get("bar/bg"), {100 * k, 38 * k, 150 * k, 36 * k}, Color::White(), k);
    ui.AddSprite(Sprites::Get("icon/heart"), {272 * k, 22 * k, 70 * k, 64 * k});
    ui.AddSliced(Sprites::Get("bar/bg"), {350 * k, 38 * k, 200 * k, 36 * k}, Color::White(), k);
    ui.AddSliced(Sprites::Get("bar/fill/green"), {354 * k, 42 * k, 130 * k, 28 * k}, Color::White(), k);
    ui.AddSprite(Sprites::Get("icon/settings"), {616 * k, 16 * k, 80 * k, 80 * k});
    const char* boosters[] = {"slip", "sort", "sniper", "freeze"};
    for (int i = 0; i < 4; ++i) {
      Rect frame{(66 + i * 152) * k, s.y - 150 * k, 132 * k, 132 * k};
      ui.AddSliced(Sprites::Get("frame/booster"), frame, Color::White(), k);
      ui.AddSprite(Sprites::Get(std::string("icon/booster/") + boosters[i]), {frame.x + 18 * k, frame.y + 14 * k, 96 * k, 96 * k});
    }
  }
};

void BuildCameras() {
  GameObject* main = GameObject::Create("Main Camera");
  main->SetTag("MainCamera");
  main->transform()->SetPosition({0, -0.06f, -10});
  auto* cam = main->AddComponent<Camera>();
  cam->SetOrthographicSize(6.74f);
  cam->SetBackgroundColor(Color::FromHex("#2E5A88"));
  cam->SetCullingMask(Layers::kAll & ~Layers::GetMask({"UI"}));
  GameObject* ui = GameObject::Create("UI Camera");
  ui->transform()->SetPosition({0, -0.06f, -10});
  auto* uiCam = ui->AddComponent<Camera>();
  uiCam->SetOrthographicSize(6.74f);
  uiCam->SetDepth(1);
  uiCam->SetClearFlags(Camera::ClearFlags::Depth);
  uiCam->SetCullingMask(Layers::GetMask({"UI"}));
  ui->AddComponent<DemoHud>();
}

void BuildDragon() {
  const char* colors[] = {"red", "blue", "yellow", "green", "pink", "cyan", "purple", "brown"};
  auto pathPoint = [](float t) { return Vector2{-3.0f + t, 4.75f + 0.55f * std::sin(t * 1.7f)}; };
  for (float t = 0; t <= 6.2f; t += 0.4f) Place("path/dot", pathPoint(t), 0.8f, 0, -5);
  Place("dragon/tail", pathPoint(0.1f) + Vector2{-0.1f, 0}, 0.8f, 0, -20);
  for (int i = 0; i < 9; ++i) Place(std::string("dragon/node/") + colors[i % 8], pathPoint(0.55f + i * 0.5f), 0.78f, 0, -i);
  Place("dragon/head", pathPoint(5.3f), 0.9f, 0, 1);
  Place("princess", {2.95f, 2.85f}, 1.05f, 0, 3);
  for (int i = 0; i < 3; ++i) Place("icon/heart", {2.6f + i * 0.36f, 4.85f}, 0.36f, 0, 4);
}

void BuildBoard() {
  auto* board = Place("board/background", {0, -1.7f}, 1, 0, -10);
  board->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
  board->SetSize({7.3f, 7.6f});
  for (int i = 0; i < 5; ++i) Place(i == 4 ? "slot/locked" : "slot/free", {-2.8f + i * 1.4f, 1.45f}, 1, 0, 0);
  Place("cannon/red/large", {-2.8f, 1.4f}, 0.95f, 0, 2);
  Place("cannon/blue/medium", {-1.4f, 1.4f}, 0.95f, 0, 2);
  Place("bullet/red", {-2.2f, 2.9f}, 1, 0, 5);
  Place("bullet/blue", {-1.0f, 3.3f}, 1, 0, 5);
  struct Box {
    const char* sprite;
    Vector2 at;
    const char* arrow;
    float angle;
  };
  const Box boxes[] = {{"box/yellow/large/horizontal", {-1.8f, -0.2f}, "arrow/straight", 0},
                       {"box/green/medium/vertical", {0.5f, -0.45f}, "arrow/straight", 0},
                       {"box/pink/small/diagonal", {2.3f, -0.25f}, "arrow/diagonal", 0},
                       {"box/cyan/medium/horizontal", {-2.3f, -2.0f}, "arrow/straight", 90},
                       {"box/purple/large/vertical", {-0.2f, -2.4f}, "arrow/straight", 180},
                       {"box/brown/small/horizontal", {2.1f, -1.9f}, "arrow/straight", -90},
                       {"box/red/medium/diagonal", {-2.0f, -3.7f}, "arrow/diagonal", 90},
                       {"box/blue/small/horizontal", {0.4f, -3.8f}, nullptr, 0}};
  for (const Box& b : boxes) {
    Place(b.sprite, b.at, 1, 0, 1);
    if (b.arrow) Place(b.arrow, b.at, 0.5f, b.angle, 2);
  }
  Place("ice", {0.4f, -3.8f}, 0.95f, 0, 3);
  Place("tunnel", {2.3f, -3.7f}, 1, 0, 1);
  for (int i = 0; i < 6; ++i) Place("conveyor/belt", {-3.2f + i * 1.28f, -5.0f}, 1, 0, 0);
  Place("box/yellow/small/horizontal", {-1.3f, -4.95f}, 0.9f, 0, 1);
  Place("box/green/small/horizontal", {0.9f, -4.95f}, 0.9f, 0, 1);
}

void BuildDemo(Scene&) {
  BuildCameras();
  BuildDragon();
  BuildBoard();
}
}  // namespace

int main(int argc, char** argv) {
  return engine::Application::Main(
      argc, argv, [](engine::Application&) { engine::SceneManager::RegisterScene(2, "DEMO", BuildDemo); }, DC_ASSETS_DIR);
}
