/*
 * Checks that render components built by name through the registry take their settings from
 * authored JSON. Each test registers the components, creates one, hands it to a game object and
 * feeds it JSON through ComponentRegistry::Read. A second Read on the same component then shows
 * how null, unknown names and exclusions act on values that are already set.
 */
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestLayers.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/Layers.h"
#include "engine/core/TestHost.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::test;

TEST(RenderComponentsTest, SpriteRendererReadsItsAuthoredFields) {
  TestHost host;
  Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
  RegisterRenderComponents();
  ASSERT_TRUE(ComponentRegistry::Has("SpriteRenderer"));
  GameObject* go = GameObject::Create("box");
  // The registry hands back a general component, so the cast is right only while the name and the
  // type agree.
  auto* r = static_cast<SpriteRenderer*>(go->AddComponentOwned(ComponentRegistry::Create("SpriteRenderer")));
  PrefabContext ctx;
  ComponentRegistry::Read("SpriteRenderer", *r,
                          Json::parse(R"({"sprite": "icon/coin", "color": "#FF000080", "flipX": true,
      "sortingLayer": "OverlayUI", "sortingOrder": 3, "drawMode": "Sliced", "size": [2, 1]})"),
                          ctx);
  EXPECT_EQ(r->GetSprite(), Sprites::Get("icon/coin"));
  EXPECT_FLOAT_EQ(r->GetColor().r, 1.f);
  // Alpha is the last pair of digits: 0x80 is 128, or about 0.502.
  EXPECT_NEAR(r->GetColor().a, 128 / 255.f, 1e-6);
  EXPECT_TRUE(r->FlipX());
  EXPECT_FALSE(r->FlipY());
  EXPECT_EQ(r->SortingLayerName(), "OverlayUI");
  EXPECT_EQ(r->SortingLayerValue(), 1);
  EXPECT_EQ(r->SortingOrder(), 3);
  EXPECT_EQ(r->GetDrawMode(), SpriteRenderer::DrawMode::Sliced);
  EXPECT_EQ(r->WorldSize(), Vector2(2, 1));
  // An explicit null clears the sprite set above. An unknown sorting layer does not keep the old
  // one: the value falls from 1 to 0 and the name is logged.
  ComponentRegistry::Read("SpriteRenderer", *r, Json::parse(R"({"sprite": null, "sortingLayer": "Nowhere"})"), ctx);
  EXPECT_FALSE(r->GetSprite());
  EXPECT_EQ(r->SortingLayerValue(), 0);
  EXPECT_TRUE(host.HasLog("Unknown sorting layer 'Nowhere'"));
}

TEST(RenderComponentsTest, CameraReadsItsMaskAndClearFlags) {
  // The layers are declared ahead of the host, so they exist before it and are destroyed after it.
  testsupport::TestLayers layers;
  TestHost host;
  RegisterRenderComponents();
  GameObject* go = GameObject::Create("cam");
  auto* c = static_cast<Camera*>(go->AddComponentOwned(ComponentRegistry::Create("Camera")));
  PrefabContext ctx;
  ComponentRegistry::Read("Camera", *c, Json::parse(R"({"orthographicSize": 6.74, "backgroundColor": "#102030",
      "clearFlags": "Depth", "depth": 1, "cullingMask": ["UI", "AmmoBox"]})"),
                          ctx);
  EXPECT_FLOAT_EQ(c->OrthographicSize(), 6.74f);
  EXPECT_EQ(c->GetClearFlags(), Camera::ClearFlags::Depth);
  EXPECT_FLOAT_EQ(c->Depth(), 1.f);
  EXPECT_EQ(c->CullingMask(), Layers::GetMask({"UI", "AmmoBox"}));
  // The new mask replaces the earlier two-layer one, then the exclusion is taken out of it:
  // DragonNode becomes visible and UI, seen before, does not.
  ComponentRegistry::Read("Camera", *c, Json::parse(R"({"cullingMask": "Everything", "cullingMaskExclude": ["UI"]})"),
                          ctx);
  EXPECT_FALSE(c->Sees(Layers::NameToLayer("UI")));
  EXPECT_TRUE(c->Sees(Layers::NameToLayer("DragonNode")));
}
