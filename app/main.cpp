// The player: the engine's application with the game installed into its world.
#include "engine/app/Application.h"
#include "engine/content/Resources.h"
#include "game/app/GameBootstrap.h"

int main(int argc, char** argv) {
  return engine::Application::Main(
      argc, argv,
      [](engine::Application& app) {
        if (!app.Options().assetsDir.empty()) engine::Resources::SetRoot(app.Options().assetsDir);
        InstallGame(app.DataDir(), !app.Headless());
      },
      DC_ASSETS_DIR);
}
