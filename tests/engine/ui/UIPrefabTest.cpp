/*
 * Builds user interface objects from JSON and checks that the authored layout and button handlers
 * work once instantiated. Component types and callable methods are registered by name first, since
 * the JSON refers to them by those names. Instantiating then resolves the targets and arguments of
 * each click handler. A probe component on the root records the calls, so a test can compare both
 * which handlers ran and in what order.
 */
#include "tests/engine/ui/EngineUiFixture.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

// Stands in for a popup script: one handler without an argument and one with a bool cover both
// forms of authored call. Calls are kept in the order they arrive.
struct ClaimProbe : engine::Component {
  std::vector<std::string> calls;
  void OnClose() { calls.push_back("close"); }
  void OnClickClaim(bool isX2) { calls.push_back(isX2 ? "claim x2" : "claim"); }
};

class UIPrefabTest : public UiFixture {
 protected:
  // The registrations have to come before a prefab that uses these names is instantiated. The
  // method names are given as text, so they must match the "call" strings in the JSON exactly.
  void SetUp() override {
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    engine::ComponentRegistry::Register<ClaimProbe>("ClaimProbe");
    engine::AuthoredCalls::Register("ClaimProbe.OnClose", &ClaimProbe::OnClose);
    engine::AuthoredCalls::Register("ClaimProbe.OnClickClaim", &ClaimProbe::OnClickClaim);
  }
};

TEST_F(UIPrefabTest, AuthoredPopupLaysOutAndCallsItsHandlers) {
  // "@root" points to the object whose id is "root", which carries the probe. The reference height
  // is 1920 and a match of 1 scales by height alone. The label is stretched over the whole Claim
  // button, so a tap on that button also lands on the label.
  auto prefab = engine::Prefab::Parse(R"({
    "name": "Popup", "id": "root",
    "components": [
      { "type": "RectTransform" },
      { "type": "Canvas", "fields": { "sortingOrder": 5 } },
      { "type": "CanvasScaler", "fields": { "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1 } },
      { "type": "ClaimProbe" }
    ],
    "children": [
      { "name": "Buttons", "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [600, 200] } },
          { "type": "VerticalLayoutGroup", "fields": { "spacing": 20, "padding": { "top": 10 },
                                                        "reverseArrangement": true, "childAlignment": "UpperCenter" } } ],
        "children": [
          { "name": "Claim", "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [300, 60] } },
              { "type": "Image", "fields": { "color": "#33CC66" } },
              { "type": "Button", "fields": { "onClick": [ { "target": "@root", "call": "ClaimProbe.OnClickClaim", "arg": false } ] } } ],
            "children": [
              { "name": "Label", "components": [
                  { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                  { "type": "Text", "fields": { "text": "CLAIM", "fontSize": 36, "alignment": "MiddleCenter", "bold": true } } ] } ] },
          { "name": "Close", "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [300, 60] } },
              { "type": "Image" },
              { "type": "Button", "fields": { "onClick": [ { "target": "@root", "call": "ClaimProbe.OnClose" },
                                                            { "target": "@root", "call": "ClaimProbe.OnClickClaim", "arg": true } ] } } ] }
        ] }
    ] })",
                                      "ui-test");
  ASSERT_TRUE(prefab);
  engine::GameObject* root = engine::Instantiate(*prefab);
  ASSERT_TRUE(root);
  // The layout group and the scaler need a frame before the buttons are where the taps expect
  // them.
  host.Step();

  auto* label = root->transform()->Find("Buttons/Claim/Label")->gameObject()->GetComponent<engine::Text>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetText(), "CLAIM");
  EXPECT_TRUE(label->Bold());
  EXPECT_EQ(label->Alignment(), engine::TextAnchor::MiddleCenter);

  // 2/3 of a pixel per canvas unit; reversed, "Close" is on top: its centre is 10 + 30 units below
  // the 200-unit group's top, which sits 100 units above the screen centre.
  const float k = 2.f / 3.f;

  // Close is centred 40 units below the group's top, so at y = 100 - 40 = 60 units, which is 40
  // pixels.
  Tap(Screen({0, (100 - 40) * k}));
  // One button height and one gap lower, 60 + 20 = 80: y = -20 units, about -13 pixels.
  Tap(Screen({0, (100 - 40 - 80) * k}));
  // Close has two handlers, which run in authored order, so the first tap gives two entries and
  // the second tap gives one.
  EXPECT_EQ(root->GetComponent<ClaimProbe>()->calls, (std::vector<std::string>{"close", "claim x2", "claim"}));
  // A reference or argument that cannot be resolved is logged as a warning, so a log without any
  // shows that the popup was read in full.
  for (const auto& line : host.Logs()) EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(UIPrefabTest, UnknownCallsAndBadArgumentsWarnAndAreLeftOut) {
  // Of the four handlers, the first names an unregistered method, the second passes a string where
  // a bool is needed, and the third has an unknown target. The last one is valid.
  auto prefab = engine::Prefab::Parse(R"({
    "name": "Root", "id": "root",
    "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "ClaimProbe" },
                    { "type": "Image" },
                    { "type": "Button", "fields": { "onClick": [
                        { "target": "@root", "call": "ClaimProbe.Missing" },
                        { "target": "@root", "call": "ClaimProbe.OnClickClaim", "arg": "yes" },
                        { "target": "@nobody", "call": "ClaimProbe.OnClose" },
                        { "target": "@root", "call": "ClaimProbe.OnClose" } ] } } ] })",
                                      "ui-test");
  engine::GameObject* root = engine::Instantiate(*prefab);
  ASSERT_TRUE(root);
  // The messages are there right after instantiation, before any press or frame: handlers are
  // resolved when the object is built, not when they are called.
  EXPECT_TRUE(host.HasLog("unknown authored call 'ClaimProbe.Missing'"));
  EXPECT_TRUE(host.HasLog("does not take the argument \"yes\""));
  EXPECT_TRUE(host.HasLog("@nobody"));
  // Pressed directly, without pointer or layout. The valid handler still runs although three
  // before it were left out.
  root->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(root->GetComponent<ClaimProbe>()->calls, (std::vector<std::string>{"close"}));
}

}  // namespace
}  // namespace uitest
