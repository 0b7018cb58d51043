#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/DataAssets/PrincessPassDataSO.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ContentPrincensPass;
class PrincessPassPopup;

// One tier of the pass: its number, a normal and a premium cell, and the reached-tier frame.
// It refreshes whenever the popup is set up again.
class ItemPrincessPass : public engine::Component {
 public:
  // `index` is zero-based; the row shows tier index + 1.
  void SetData(const PrincessPassDataSO& data, int index, PrincessPassPopup* popup);
  void UpdateState();
  // Claims the normal (0) or premium (1) cell: pays its reward, then stores the claim.
  void OnClickReceive(int track);

  int Tier() const { return _level; }
  ContentPrincensPass* Cell(int track) const;

  void OnDestroy() override;

  // Fields: "_textLevel" (@Text), "_contentNormal", "_contentVip" (@ContentPrincensPass),
  // "_frameCompleted" (@object).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void Unsubscribe();

  engine::Ref<engine::Text> _textLevel;
  engine::Ref<ContentPrincensPass> _contentNormal;
  engine::Ref<ContentPrincensPass> _contentVip;
  engine::Ref<engine::GameObject> _frameCompleted;
  engine::Ref<PrincessPassPopup> _controller;
  PrincessPassDataSO _data;
  int _level = 0;
};
