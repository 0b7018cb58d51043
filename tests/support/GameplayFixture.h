/*
 * Builds small levels as JSON text, loads them through the game's own controller in a headless
 * world and gives tests lookups over the result. FixtureLevel holds the few values a test varies
 * and turns them into a template; GameplayTest writes that template into a temporary asset root,
 * builds the world and spawns the controller. LoadFixture runs the whole chain; a test that calls
 * the steps itself keeps the same order: catalogue, world, controller. Teardown destroys the world
 * first and only then resets the process-wide state.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprites.h"
#include "engine/services/Services.h"
#include "engine/ui/UIComponents.h"
#include "game/app/GameComponents.h"
#include "game/core/ColliderListener.h"
#include "game/core/DataAssets/BoxColorSO.h"
#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/Manager/VFXManager.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/DataRemoteUser.h"
#include "game/gameplay/Dragon.h"
#include "game/gameplay/DragonLengthChecker.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/DragonTail.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "game/gameplay/PathFinder.h"
#include "game/gameplay/Princess.h"
#include "game/gameplay/PrincessBuff.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/TargetDetection.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Tutorial.h"
#include "sdk/FirebaseManager.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/fakes/FakeAnalyticsService.h"

namespace gameplay_test {

// A small level template in the shipped format: boxes in a row under the slots, dragons on
// straight paths above, one road.
struct FixtureBox {
  // Used both as the template id, which tutorialBoxes refers to, and as the object's name, which
  // Box() searches for, so it has to be unique within a level.
  std::string id;
  // Json() recognises LARGE_10 and MEDIUM_6; any other text gives the small prefab.
  std::string size = "SMALL_4";
  int fixedColor = -1;
  bool trueColor = false;
  std::string direction = "UP";
};

// The defaults give three unlocked slots, one dragon and three colours, so a test sets only what
// it is about.
struct FixtureLevel {
  std::vector<FixtureBox> boxes;
  // One slot is created per entry, true meaning locked; the length of the list is the number of
  // slots.
  std::vector<bool> lockedSlots{false, false, false};
  int dragons = 1;
  std::vector<int> colorVariation{0, 1, 2};
  int tutorialPhase = -1;
  // Plain FixtureBox ids; Json() adds the "@" that makes them references.
  std::vector<std::string> tutorialBoxes;

  static FixtureLevel Of(std::vector<FixtureBox> boxes) {
    FixtureLevel level;
    level.boxes = std::move(boxes);
    return level;
  }

  // Objects that others point to carry an "id", and the LevelController fields name them as "@id".
  // Renaming an id here means changing its reference too.
  std::string Json(const std::string& name) const {
    using engine::Json;
    // The using declaration above is needed because this method's own name hides the engine's type
    // inside the struct.
    Json children = Json::array();
    for (int d = 0; d < dragons; ++d) {
      // Dragons are stacked upwards, 1.2 apart: the first runs at y = 3, the second at 4.2, the
      // third at 5.4, each on a straight line from x = -9 to 9.
      const float y = 3.f + 1.2f * static_cast<float>(d);
      children.push_back({{"prefab", "prefabs/Dragon"},
                          {"id", "dragon" + std::to_string(d)},
                          {"name", "Dragon" + std::to_string(d)},
                          {"overrides", {{"_path", {{"knots", {{-9.f, y}, {9.f, y}}}, {"linear", true}}}}}});
    }
    Json princess = {{"prefab", "prefabs/Princess"}, {"id", "princess"}, {"transform", {{"position", {3, 1, 0}}}}};
    // Only a level with exactly one dragon gets a path point; with none or several the list is
    // written out as empty.
    princess["overrides"]["_pathPoints"] = dragons == 1 ? Json::array({1.0}) : Json::array();
    children.push_back(princess);
    Json cannons = {{"name", "Cannons"}, {"transform", {{"position", {0, -0.5, 0}}}}};
    cannons["children"].push_back({{"prefab", "prefabs/CannonContainer"}, {"id", "cannonContainer"}});
    Json slotRefs = Json::array();
    for (std::size_t i = 0; i < lockedSlots.size(); ++i) {
      // Ids count from 1, so the first entry of lockedSlots becomes slot1 at x = -2.25 and the
      // third slot3 at x = 0.75.
      const std::string id = "slot" + std::to_string(i + 1);
      cannons["children"].push_back({{"prefab", "prefabs/CannonSlot"},
                                     {"id", id},
                                     {"name", "Slot_" + id},
                                     {"transform", {{"position", {-2.25 + 1.5 * static_cast<double>(i), 0, 0}}}},
                                     {"overrides", {{"_isLocked", static_cast<bool>(lockedSlots[i])}}}});
      slotRefs.push_back("@" + id);
    }
    children.push_back(cannons);
    children.push_back({{"prefab", "prefabs/PathRoad"}});
    Json row = Json::array();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      // Boxes fill rows of eight from the left, each row 1.1 below the last: box 0 sits at (-3.2,
      // -2.6), box 7 at (3.1, -2.6) and box 8 starts the second row at (-3.2, -3.7).
      const FixtureBox& b = boxes[i];
      const char* prefab = b.size == "LARGE_10"   ? "prefabs/AmmoBox_L"
                           : b.size == "MEDIUM_6" ? "prefabs/AmmoBox_M"
                                                  : "prefabs/AmmoBox_S";
      row.push_back(
          {{"prefab", prefab},
           {"id", b.id},
           {"name", b.id},
           {"transform",
            {{"position", {-3.2 + 0.9 * static_cast<double>(i % 8), -2.6 - 1.1 * static_cast<double>(i / 8), 0}}}},
           {"overrides", {{"_direction", b.direction}, {"_fixedColor", b.fixedColor}, {"_trueColor", b.trueColor}}}});
    }
    children.push_back({{"name", "Boxes"}, {"id", "boxes"}, {"children", row}});
    Json tutorial = Json::array();
    for (const auto& id : tutorialBoxes) tutorial.push_back("@" + id);
    Json level = {{"name", name}, {"children", children}};
    // The controller sits on the level's root object, with the cannons and boxes it refers to
    // among its descendants.
    level["components"].push_back({{"type", "LevelController"},
                                   {"fields",
                                    {{"_cannonContainer", "@cannonContainer"},
                                     {"_boxContainer", "@boxes"},
                                     {"_tutorialPhase", tutorialPhase},
                                     {"_listTutorial", tutorial},
                                     {"_cannonSlots", slotRefs},
                                     {"_colorVariation", colorVariation}}}});
    return level.dump();
  }
};

// A headless level scene: world camera, assets manager with its pools and the remote tables'
// key list. Level templates come from the shipped assets unless a test writes its own catalogue.
class GameplayTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    // Has to come first: the reset inside it clears the installed services and would drop the fake
    // installed below.
    FreshRunTest::SetUp();
    // Never ready: no fetch cycle overwrites the packaged remote defaults the levels read.
    engine::Services::Install(std::make_unique<engine::FakeAnalyticsService>())
        .ScriptDependency(engine::DependencyStatus::UnavailableOther);
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    RegisterAllComponents();
    // A function-local static, so the sprite folder is read once per process and not again for
    // each test.
    static const bool spritesLoaded = engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
    (void)spritesLoaded;
  }

  void TearDown() override {
    // Objects go while the services and the preferences store are still in place; the base class
    // then removes both.
    host.World().DestroyAll();
    FreshRunTest::TearDown();
    // UseCatalogue may have pointed the root at a temporary folder owned by this fixture, which
    // the next test must not read from.
    engine::Resources::SetRoot(DC_ASSETS_DIR);
  }

  // The key list (so VL_Data reads remote texts), the world camera and the assets manager.
  void BuildWorld() {
    engine::GameObject::Create("SDK")->AddComponent<VelmoraSDK::FirebaseManager>();
    Spawn(R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, -0.0556, -10]},
              "components": [{"type": "Camera", "fields": {"orthographicSize": 6.7407}}]})");
    Spawn(R"({"name": "AssetsManager", "components": [{"type": "AssetsManager", "fields": {
              "_boxColor": "data:BoxColorSO", "_cannonSkin": "data:CannonSkinSO", "_dragonSkin": "data:DragonSkinSO",
              "_spriteBuff": "data:SpriteSO", "_prefDragonNode": "prefab:prefabs/DragonNode",
              "_prefProjectile": "prefab:prefabs/Projectile", "_dragonNodeContainer": "@nodes",
              "_projectileContainer": "@bullets"}}],
              "children": [{"name": "Nodes", "id": "nodes"}, {"name": "Bullets", "id": "bullets"}]})");
    host.Step();
  }

  // The level scene's controller; its creation starts loading UserData::CurrentLevel.
  GameController* SpawnController(const std::string& fields = "{}") {
    // The text of fields is pasted in unchanged, so it must be a complete JSON object.
    engine::GameObject* go =
        Spawn(R"({"name": "GameController", "components": [{"type": "GameController", "fields": )" + fields + "}]}");
    return go ? go->GetComponent<GameController>() : nullptr;
  }

  // Gives null when the text yields no prefab, so callers that need the object check for it.
  engine::GameObject* Spawn(const std::string& json) {
    auto prefab = engine::Prefab::Parse(json);
    return prefab ? engine::Instantiate(*prefab) : nullptr;
  }

  // A catalogue of our own: levels/<key>.json written by the test, every other folder shipped.
  void UseCatalogue(const std::vector<std::pair<std::string, std::string>>& levels) {
    // A second call replaces the folder, so levels written by an earlier call are gone.
    const std::filesystem::path& root = catalogue.emplace("dc_gameplay").Path();
    std::filesystem::create_directories(root / "levels");
    const std::filesystem::path shipped = DC_ASSETS_DIR;
    // Passing an error code keeps a failed link from throwing; the result is not examined, so a
    // failure first shows when an asset is looked up.
    std::error_code error;
    for (const char* dir : {"prefabs", "data", "anim", "sprites", "audio", "fonts"})
      std::filesystem::create_directory_symlink(shipped / dir, root / dir, error);
    // A real folder rather than a link, so that just the two subfolders below appear in it.
    std::filesystem::create_directories(root / "Resources");
    for (const char* dir : {"RemoteConfig", "Popups"})
      std::filesystem::create_directory_symlink(shipped / "Resources" / dir, root / "Resources" / dir, error);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the root is switched.
    for (const auto& [key, text] : levels) std::ofstream(root / "levels" / (key + ".json")) << text;
    engine::Resources::SetRoot(root);
  }

  // The condition is tested before each frame and once more at the end, so it is called again
  // after it has first held and must tolerate that. With maxFrames 0 it is still tested, without a
  // step.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) host.Step();
    return done();
  }

  // Writes `level` as the only template "Level_01", then loads it through a controller in test
  // mode whose custom table gives level 1 `sections` (a JSON array).
  LevelController* LoadFixture(const FixtureLevel& level, const std::string& sections = "[]") {
    // Switches the asset root before anything is spawned, so the world and the level both load
    // from the new catalogue.
    UseCatalogue({{"Level_01", level.Json("Level_01")}});
    BuildWorld();
    // The table travels as a string inside a JSON field, so it is dumped once here and escaped
    // again with the outer object. With the default sections its text is
    // {"data":[{"level":1,"sections":[]}]}.
    const engine::Json custom = {{"data", {{{"level", 1}, {"sections", engine::Json::parse(sections)}}}}};
    controller = SpawnController(
        engine::Json{{"_testMode", true}, {"_testCustomConfig", custom.dump()}, {"_testGlobalConfig", "{\"data\": []}"}}
            .dump());
    // Loading spans frames; a level that has not appeared after 600 of them gives null, which a
    // test should assert on before using the result.
    if (!StepUntil([this] { return controller->Level() != nullptr; })) return nullptr;
    return controller->Level();
  }

  // Colour ids of a dragon's nodes, head first.
  static std::vector<int> NodeColors(const Dragon& dragon) {
    std::vector<int> colors;
    for (const DragonNode* node : dragon.gameObject()->GetComponentsInChildren<DragonNode>())
      colors.push_back(node->ColorId());
    return colors;
  }

  // Looks at direct children only, which is where FixtureLevel::Json puts the dragons; one nested
  // deeper would not be found.
  static std::vector<Dragon*> Dragons(const LevelController& level) {
    std::vector<Dragon*> dragons;
    for (const auto& child : level.gameObject()->Children())
      if (Dragon* dragon = child->GetComponent<Dragon>()) dragons.push_back(dragon);
    return dragons;
  }

  // For fixture levels the name is the FixtureBox id; null when no box has it.
  static AmmoBox* Box(const LevelController& level, const std::string& name) {
    for (AmmoBox* box : level.gameObject()->GetComponentsInChildren<AmmoBox>(true))
      if (box->gameObject()->Name() == name) return box;
    return nullptr;
  }

  // Gives -1 for a box without colour data.
  static int ColorOf(const AmmoBox& box) { return box.ColorData() ? box.ColorData()->Index() : -1; }

  // Removes every node of the dragons in one go, as hits would.
  static void KillDragons(const std::vector<Dragon*>& dragons) {
    for (Dragon* dragon : dragons)
      for (DragonNode* node : dragon->gameObject()->GetComponentsInChildren<DragonNode>()) dragon->DespawnNode(node);
  }

  // Set by LoadFixture; a test that calls SpawnController directly keeps the returned pointer
  // itself. The object belongs to the world, so the pointer is dead after TearDown.
  GameController* controller = nullptr;

  static engine::PreferencesStore& Store() { return engine::PreferencesStore::Current(); }

  // Members are destroyed in reverse order, so the catalogue folder goes before the host; TearDown
  // has emptied the world by then.
  engine::TestHost host;
  std::optional<testsupport::TempFolder> catalogue;
};

}  // namespace gameplay_test
