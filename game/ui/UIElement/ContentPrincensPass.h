#pragma once
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/DataAssets/PrincessPassContent.h"
#include "game/core/DataAssets/RewardAssetsSO.h"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

// One cell of a pass row: the reward of one tier on one track, claimable once. Its claim is kept
// under "PrincessPass_norm_{tier}" or "PrincessPass_vip_{tier}".
class ContentPrincensPass : public engine::Component {
 public:
  static constexpr const char* NORMAL_KEY = "PrincessPass_norm_";
  static constexpr const char* VIP_KEY = "PrincessPass_vip_";

  // The first call keeps the content, draws the preview and reads the stored claim; every call
  // refreshes the state for the tier being reached and the premium track being owned.
  void SetData(const PrincessPassContent& content, int tier, bool unlocked, bool isPremiumUser);
  void UpdatePreview();
  void UpdateState();
  // Marks the cell claimed and stores it; false (and nothing changes) when it already was.
  bool OnReceived();

  bool IsVip() const { return _isVip; }
  bool IsReceived() const { return _isReceived; }
  bool IsUnlocked() const { return _isUnlocked; }
  const std::string& Key() const { return _key; }
  const PrincessPassContent& Data() const { return _data; }
  // Preview text of a single reward: coins bare, "2H" for heart hours, "X2" for boosters.
  static std::string PreviewText(const RewardData& reward);

  // Fields: "_isVip" (bool), "_preview" (@Image), "_btnGet", "_lockMask", "_iconReceived"
  // (@object), "_textValue" (@Text), "_rewardAssets" ("data:RewardAssetsSO").
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  bool _isVip = false;
  engine::Ref<engine::UIImage> _preview;
  engine::Ref<engine::GameObject> _btnGet;
  engine::Ref<engine::Text> _textValue;
  engine::Ref<engine::GameObject> _lockMask;
  engine::Ref<engine::GameObject> _iconReceived;
  std::shared_ptr<const RewardAssetsSO> _rewardAssets;
  PrincessPassContent _data;
  bool _isReceived = false;
  std::string _key;
  int _id = 0;
  bool _isPremiumUser = false;
  bool _isUnlocked = false;
};
