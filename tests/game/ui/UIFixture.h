/*
 * Gives UI tests a running UIManager without a scene file. SetUp registers the components, points
 * resources at the game's assets and adds the Firebase component; a test then calls MakeUi, acts
 * through the manager and moves time with the host. The static helpers find objects by path under
 * the UI root and read what a popup currently shows. The time scale and the resource root are
 * global state, so both are set before a test and put back after it.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIImage.h"
#include "game/app/GameComponents.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/UserData.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/Popup.h"
#include "game/ui/UIElement/FlyItem.h"
#include "sdk/FirebaseManager.h"
#include "tests/support/FreshRunTest.h"

// A UI root over the shipped popup templates and widget prefabs, with an in-memory profile and
// the remote key list, so shows, toasts and fly items run as in a scene.
class UIFixture : public testsupport::FreshRunTest {
 protected:
  // The "@" values refer to the "id" of an object in this same JSON, while "prefab:" values are
  // loaded from the resource root. The order of _targetIcons matters: coins fly to the first
  // entry, CoinIcon at (3, 6, 0), and a test relies on that position.
  static constexpr const char* kUiRoot = R"({
    "name": "UIRoot",
    "components": [ { "type": "UIManager", "fields": {
      "_popupParent": "@popups", "_overlayParent": "@overlay", "_overlayUI": "@overlay",
      "_flyItemHolder": "@flyHolder", "_toast": "prefab:prefabs/UI/Toast",
      "_flyItem_Pref": "prefab:prefabs/UI/FlyItem", "_coinParticle": "prefab:prefabs/UI/CoinParticle",
      "_targetIcons": ["@coinIcon", "@heartIcon", "@orbIcon"],
      "_topBarObj": ["@bar0", "@bar1", "@bar2", "@bar3"] } } ],
    "children": [
      { "name": "PopupCanvas", "id": "popups", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ] },
      { "name": "OverlayCanvas", "id": "overlay", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [ { "name": "FlyHolder", "id": "flyHolder", "components": [ { "type": "RectTransform" } ] } ] },
      { "name": "CoinIcon", "id": "coinIcon", "transform": { "position": [3, 6, 0] } },
      { "name": "HeartIcon", "id": "heartIcon", "transform": { "position": [-3, 6, 0] } },
      { "name": "OrbIcon", "id": "orbIcon", "transform": { "position": [0, 6, 0] } },
      { "name": "Bar0", "id": "bar0" }, { "name": "Bar1", "id": "bar1" },
      { "name": "Bar2", "id": "bar2" }, { "name": "Bar3", "id": "bar3" }
    ]
  })";

  void SetUp() override {
    FreshRunTest::SetUp();
    RegisterAllComponents();
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    engine::Time::SetTimeScale(1.f);
    engine::GameObject::Create("SDK")->AddComponent<VelmoraSDK::FirebaseManager>();
  }

  void TearDown() override {
    // Objects go first, while the state they were created with is still in place; the base
    // teardown follows. The time scale and root are reset last because a test may have stopped
    // time or switched to a folder of its own.
    host.World().DestroyAll();
    FreshRunTest::TearDown();
    engine::Time::SetTimeScale(1.f);
    engine::Resources::SetRoot(DC_ASSETS_DIR);
  }

  // Builds the UI root and runs its first frame.
  UIManager* MakeUi(const char* json = kUiRoot) {
    // Resources are read from the current root, so a test that wants another one must set it
    // before this call.
    auto prefab = engine::Prefab::Parse(json, "test/UIRoot");
    if (!prefab || !engine::Instantiate(*prefab)) return nullptr;
    host.Step();
    return Singleton<UIManager>::Instance();
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    // Accepts a slash-separated path as well as a plain name. A null parent or an unknown path
    // gives null.
    engine::Transform* found = parent ? parent->transform()->Find(name) : nullptr;
    return found ? found->gameObject() : nullptr;
  }
  static std::vector<engine::GameObject*> Children(const std::string& path) {
    std::vector<engine::GameObject*> out;
    UIManager* ui = Singleton<UIManager>::Instance();
    engine::Transform* parent = ui ? ui->transform()->Find(path) : nullptr;
    // A missing UI root or path gives an empty list, the same answer as a parent without children.
    if (!parent) return out;
    for (int i = 0; i < parent->ChildCount(); ++i) out.push_back(parent->GetChild(i)->gameObject());
    return out;
  }
  static int ActiveCount(const std::vector<engine::GameObject*>& objects) {
    int n = 0;
    // Looks at the object's own flag only; an inactive parent does not lower the count.
    for (auto* o : objects) n += o->ActiveSelf() ? 1 : 0;
    return n;
  }

  static float PanelScale(const Popup& popup) { return popup.Panel()->transform()->LocalScale().x; }
  static float PanelAlpha(const Popup& popup) { return popup.Panel()->Alpha(); }
  static float MaskAlpha(const Popup& popup) { return popup.Mask()->GetColor().a; }

  engine::TestHost host;
};
