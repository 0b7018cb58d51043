#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/BuffDaragon.h"
#include "game/core/DataBuff.h"
#include "game/core/SectionData.h"
#include "game/gameplay/Dragon.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class AmmoBox;
class CannonSlot;
class DragonNode;
class LevelStatistics;
class Princess;
class TargetDetection;

// Root of every level template: builds the level, generates the dragons' nodes section by
// section from the ammo boxes, keeps the firing order, detects the win and revives a lost level.
class LevelController : public engine::Component {
 public:
  // Called once when the template has been instantiated.
  void SetUpLevel();
  // False when no box is left to turn into nodes; otherwise generates the next section.
  bool CheckGenerateDragon();
  // Consumes one owed removal of that colour.
  bool CheckRemove(int colorId);
  // The level's first item whose Point matches; the item stays in the table.
  std::optional<DataBuff> TakeAndRemoveBuffByPoint(int point) const;
  const std::vector<engine::Ref<AmmoBox>>& GetTutorialBoxes() const { return _listTutorial; }

  // Every dragon reports its state changes here.
  void UpdatePrincessState(Dragon::DRAGON_STATE state);
  void OnActiveCannon(CannonSlot* slot);
  void OnDeactiveCannon(CannonSlot* slot);
  // Lets every active cannon, in firing order, take targets.
  void UpdateTarget();
  // A claimed node without a projectile left the target box.
  void CheckOutOfRange(DragonNode* node);
  void ReviveLevel();
  void UpdateLevelStats();
  // True when any slot is locked.
  bool CheckEnableUnlockSlot() const;
  // First slot, in slot order, without a box and not locked; null when none.
  CannonSlot* GetEmptySlot() const;
  void FreezeDragon(bool isFreeze, bool isAnimate);
  // Every dragon back to progress 0.25.
  void PushBackDragon();
  void UpdateCannonBonusRange();
  void UpdateCannonRange(bool isExtend);
  // The sort booster's effect; callback runs once per dragon when its recolouring is done.
  void SortColor(std::function<void()> callback);

  // Deterministic swap passes over the ids of a section.
  static void ShuffleData(std::vector<int>& ids, int minSpacing, int maxSpacing, int step);
  // The level's sections: the first custom entry of `level`, else the last global entry whose
  // threshold is at most `difficulty`; none when neither table gives one. testMode only words the log.
  static std::vector<SectionData> ChooseSections(const std::optional<std::string>& customText,
                                                 const std::optional<std::string>& globalText, int level,
                                                 int difficulty, bool testMode);
  // Generation k uses sections[min(k, size - 1)]; a level without sections uses the default section.
  static SectionData SectionFor(const std::vector<SectionData>& sections, int k);

  bool EnableCannon() const { return _enableCannon; }
  const std::vector<engine::Ref<CannonSlot>>& CannonSlots() const { return _cannonSlotsArray; }
  bool IsBuffDragon() const { return _isBuffDragon; }
  // Boxes not yet dispatched.
  int BoxLeft() const { return _boxLeft; }
  // Counters of this play; null before set-up.
  ::LevelStatistics* LevelStatistics() const { return _levelStatistics.get(); }
  // Set up and not yet won; a loss leaves it true.
  bool IsValid() const { return _isValid; }
  int TutorialPhase() const { return _tutorialPhase; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void OnCheckBox();
  void CollectCannons();
  void CollectPool();
  void ReadItems();
  void ReadSections();
  void ColorBoxes();
  // Builds, mixes and deals the next section; the pool must not be empty.
  void GenerateSection();
  // Appends the ids of one picked box to `units`, withholding owed removals and holding one back.
  void TakeBoxUnits(const AmmoBox& box, std::vector<int>& units, std::vector<int>& held, int& remainder);
  void DealToDragons(const std::vector<int>& ids);
  void PrimeNodePool();
  // Nodes the boxes not yet dealt (and the held-back units) can still become.
  std::size_t UnitsLeft() const;
  void EndSort(engine::Ref<Dragon> dragon, const std::function<void()>& callback);

  engine::Ref<engine::Transform> _cannonContainer;  // carries the TargetDetection
  engine::Ref<engine::Transform> _boxContainer;     // boxes, tunnels and belts as direct children
  engine::Ref<engine::GameObject> _bound;
  bool _isWarning = false;
  int _tutorialPhase = -1;
  std::vector<engine::Ref<AmmoBox>> _listTutorial;
  std::vector<engine::Ref<CannonSlot>> _cannonSlots;
  int _difficulty = 0;
  std::vector<int> _colorVariation;  // palette positions dealt to boxes of random colour

  std::vector<engine::Ref<Dragon>> _dragons;
  std::vector<BuffDaragon> _buffDragon;
  std::optional<std::vector<DataBuff>> _dataBuff;  // none when the level has no items
  std::vector<DataBuff> _cacheBuff;
  std::vector<engine::Ref<AmmoBox>> _listAmmoBox;  // boxes whose shots are not yet nodes
  engine::Ref<TargetDetection> _targetDetection;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<Princess> _princess;
  std::vector<SectionData> _sectionShuffleData;
  int _batchCount = 0;
  std::vector<engine::Ref<CannonSlot>> _listCannonOrders;  // order of activation
  std::vector<int> _remainders;                            // colour ids held back for the next section
  std::array<int, 8> _removerCache{};                      // owed removals by colour id
  float _time = 0.f;                                       // unscaled seconds of play

  bool _enableCannon = false;
  std::vector<engine::Ref<CannonSlot>> _cannonSlotsArray;
  bool _isBuffDragon = false;
  int _boxLeft = 0;
  std::shared_ptr<::LevelStatistics> _levelStatistics;
  bool _isValid = false;
  // GenerateSection's lists, kept for their storage.
  std::vector<int> sectionUnits_, sectionHeld_;
  std::vector<std::vector<int>> dragonShares_;
};
