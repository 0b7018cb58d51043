#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/GameBootstrap.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/ProfileKeys.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/UIElement/Toast.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Singleton.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

namespace popuptest {

// The shipped HOME scene over a profile in a data folder of its own; no web host is reachable.
class PopupWorld : public testsupport::FreshRunTest {
 protected:
  static constexpr const char* kUnreachable = "http://127.0.0.1:1/";

  void SetUp() override {
    FreshRunTest::SetUp();
    // Data assets are read before the first launch too.
    if (engine::Resources::Root() != DC_ASSETS_DIR) engine::Resources::SetRoot(DC_ASSETS_DIR);
    testsupport::WriteTestServices(dataDir_.Path(), {{"country_url", kUnreachable}, {"time_url", kUnreachable}});
  }
  void TearDown() override {
    EndWorld();
    FreshRunTest::TearDown();
  }

  // A player past the pass's start, on the home screen; `profile` runs on the store first.
  void Launch(const std::function<void()>& profile = [] {}) {
    EndWorld();
    host_ = std::make_unique<engine::TestHost>();
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(dataDir_.Path().string()));
    if (!engine::PreferencesStore::Current().HasKey(Configs::CURRENT_LEVEL)) UserData::SetCurrentLevel(7);
    profile();
    engine::StaticResets::RunAll();
    if (engine::Resources::Root() != DC_ASSETS_DIR) engine::Resources::SetRoot(DC_ASSETS_DIR);
    InstallGame(dataDir_.Path().string(), false);
    engine::SceneManager::RegisterScene(static_cast<int>(Configs::SCENE_INDEX::GAMEPLAY), "GAMEPLAY",
                                        [](engine::Scene&) {});
    engine::SceneManager::LoadScene(static_cast<int>(Configs::SCENE_INDEX::HOME));
    host_->Step(2);
    ASSERT_NE(UI(), nullptr);
  }

  // Ends the world as a killed app would: no frame runs after the last step.
  void EndWorld() {
    if (!host_) return;
    engine::WebRequest::Shutdown();
    host_.reset();
    testsupport::ResetRunState();
  }

  engine::TestHost& Host() { return *host_; }
  static UIManager* UI() { return Singleton<UIManager>::Instance(); }
  static HomeUI* Home() { return Singleton<HomeUI>::Instance(); }

  // The first active-or-not object of that name under `root` (the whole loaded world when null).
  static engine::GameObject* Find(std::string_view name, engine::GameObject* root = nullptr) {
    if (root) return FindUnder(root, name);
    if (!engine::Engine::HasCurrent()) return nullptr;
    for (engine::Scene* scene :
         {engine::Engine::Current().ActiveScene(), engine::Engine::Current().PersistentScene()}) {
      if (!scene) continue;
      for (const auto& top : scene->Roots())
        if (engine::GameObject* found = FindUnder(top.get(), name)) return found;
    }
    return nullptr;
  }
  static bool Shown(std::string_view name, engine::GameObject* root) {
    engine::GameObject* object = Find(name, root);
    return object && object->ActiveInHierarchy();
  }
  static std::string TextOf(std::string_view name, engine::GameObject* root) {
    engine::GameObject* object = Find(name, root);
    auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->GetText() : "<missing>";
  }
  // Presses a button the way a finger would: only a shown and interactable one.
  static bool Press(std::string_view name, engine::GameObject* root) {
    engine::GameObject* object = Find(name, root);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !object->ActiveInHierarchy() || !button->IsInteractable()) return false;
    button->Press();
    return true;
  }
  // The messages of the toasts on screen now.
  static std::vector<std::string> Toasts() {
    std::vector<std::string> messages;
    for (Toast* toast : engine::FindObjectsOfType<Toast>()) {
      if (toast->IsDestroying()) continue;
      auto* text = toast->gameObject()->GetComponentInChildren<engine::Text>();
      if (text) messages.push_back(text->GetText());
    }
    return messages;
  }

  testsupport::TempFolder dataDir_{"dc-popup"};
  std::unique_ptr<engine::TestHost> host_;

 private:
  static engine::GameObject* FindUnder(engine::GameObject* root, std::string_view name) {
    if (root->Name() == name) return root;
    for (const auto& child : root->Children())
      if (engine::GameObject* found = FindUnder(child.get(), name)) return found;
    return nullptr;
  }
};

// Every stock a reward can reach, read together, so a reward paid into the wrong one shows.
struct Stocks {
  int coin = 0, orb = 0, heart = 0, slip = 0, sort = 0, sniper = 0, freeze = 0;
  bool infinity = false;

  // Starting values that all differ, written to the store.
  static Stocks Distinct() { return {1000, 7, 3, 11, 22, 33, 44, false}; }
  void Write() const {
    UserData::SetCoin(coin);
    UserData::SetDragonOrb(orb);
    UserData::SetHeart(heart);
    UserData::SetSlipTool(slip);
    UserData::SetSortTool(sort);
    UserData::SetSniperTool(sniper);
    UserData::SetFreezeTool(freeze);
    UserData::SetIsInfinityHeart(infinity);
  }
  static Stocks Read() {
    return {UserData::Coin(),     UserData::DragonOrb(),  UserData::Heart(),      UserData::SlipTool(),
            UserData::SortTool(), UserData::SniperTool(), UserData::FreezeTool(), UserData::IsInfinityHeart()};
  }
  // Adds `value` of `type` to the stock it belongs to; hours of hearts only switch infinity on.
  Stocks With(Configs::TYPE_REWARD type, int value) const {
    Stocks next = *this;
    switch (type) {
      case Configs::TYPE_REWARD::COIN: next.coin += value; break;
      case Configs::TYPE_REWARD::FREE_HEART_TIME: next.infinity = true; break;
      case Configs::TYPE_REWARD::TOOL_SLIP: next.slip += value; break;
      case Configs::TYPE_REWARD::TOOL_SORT: next.sort += value; break;
      case Configs::TYPE_REWARD::TOOL_SNIPER: next.sniper += value; break;
      case Configs::TYPE_REWARD::TOOL_FREEZE: next.freeze += value; break;
      case Configs::TYPE_REWARD::TOOL_RANDOM: break;
    }
    return next;
  }
  bool operator==(const Stocks&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Stocks& s) {
    return out << "coin " << s.coin << ", orb " << s.orb << ", heart " << s.heart << ", slip " << s.slip << ", sort "
               << s.sort << ", sniper " << s.sniper << ", freeze " << s.freeze
               << (s.infinity ? ", infinite hearts" : "");
  }
};

}  // namespace popuptest
