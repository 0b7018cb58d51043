/*
 * Builds a level from its template and runs it: ammo boxes are turned into colored units, the
 * units are dealt to dragons as nodes, and cannon slots target them until the dragons are dead.
 * SetUpLevel collects the parts, colors the boxes and deals the first section; CheckGenerateDragon
 * deals later ones from the same shrinking box pool. Units held back by a section wait in
 * _remainders, and _removerCache counts units to leave out because a revive discarded their ammo.
 * _isValid gates input, time and the win, while _enableCannon holds back targeting on activation
 * during a color sort. The win is announced through the WIN_LOSE event.
 */
#include "game/gameplay/LevelController.h"
#include "game/core/Configs/Layers.h"
#include "game/gameplay/ScreenRequests.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/core/DataAssets/BoxColorSO.h"
#include "game/core/GlobalLevelConfig.h"
#include "game/core/LevelStatistics.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/ConveyorBelt.h"
#include "game/gameplay/DataRemoteUser.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "game/gameplay/Princess.h"
#include "game/gameplay/TargetDetection.h"
#include "game/gameplay/Tunnel.h"
#include "sdk/VL_Data.h"

namespace {

constexpr int kColorCount = 8;
constexpr float kPushBackProgress = 0.25f;
constexpr float kSortHoldSeconds = 3.f;

// A document that is not an object (empty text, "null") counts as unreadable, like a parse error.
std::optional<GlobalLevelConfig> ParseTable(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  try {
    engine::Json json = engine::JsonText::ParseOrThrow(*text);
    if (!json.is_object()) return std::nullopt;
    return json.get<GlobalLevelConfig>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A box without color data gives -1, which CheckRemove rejects, so such units are dealt but never
// count against an owed removal.
int ColorIdOf(const AmmoBox& box) {
  const auto& color = box.ColorData();
  return color ? color->Index() : -1;
}

}  // namespace

// The order matters. The pool has to be collected before it is colored, and colored before the
// first section is dealt, because a unit is nothing more than the color id of its box. Dragons are
// enabled before they receive nodes.
void LevelController::SetUpLevel() {
  _camera = engine::Camera::Main();
  _levelStatistics = std::make_shared<::LevelStatistics>(UserData::CurrentLevel());
  _levelStatistics->SetPlayIndex(_levelStatistics->PlayIndex() + 1);
  _remainders.clear();
  // The template's own princess first: a released level may still stand until the frame ends.
  _princess = gameObject()->GetComponentInChildren<Princess>();
  // A template without a princess of its own may use one placed elsewhere in the scene.
  if (!_princess) _princess = engine::FindFirstObjectOfType<Princess>();
  _removerCache.fill(0);

  _dragons.clear();
  for (const auto& child : gameObject()->Children())
    if (Dragon* dragon = child->GetComponent<Dragon>()) _dragons.emplace_back(dragon);
  if (_dragons.empty()) engine::Log::Error("Level " + gameObject()->Name() + " has no dragon");

  ReadItems();
  CollectCannons();
  if (engine::GameObject* bound = _bound.Get()) bound->SetActive(false);
  CollectPool();

  _enableCannon = true;
  for (const auto& dragon : _dragons)
    if (Dragon* d = dragon.Get()) d->EnableDragon(this);
  if (Princess* princess = _princess.Get()) princess->InitPrincess(_dragons);

  ReadSections();
  ColorBoxes();
  // Counted before the first deal, while the pool still holds every box, so the dragons reserve
  // for the whole level and not just for one section.
  const std::size_t units = UnitsLeft();
  for (const auto& dragon : _dragons)
    if (Dragon* d = dragon.Get()) d->ReserveNodes(units);
  if (!_listAmmoBox.empty()) GenerateSection();
  PrimeNodePool();
  if (_isWarning) ScreenRequests::HudSide().ShowHardLevelBanner();

  // Set last: until here Update ignores taps and time, and UpdatePrincessState cannot announce a
  // win from a half-built level.
  _isValid = true;
  engine::Log::Info("===> Level Load Success " + gameObject()->Name());
}

void LevelController::ReadItems() {
  // Cleared ahead of the early returns, so a level without remote data or without an entry ends up
  // with no buffs instead of those of an earlier setup.
  _buffDragon.clear();
  _dataBuff.reset();
  _cacheBuff.clear();
  _isBuffDragon = false;
  DataRemoteUser* remote = DataRemoteUser::Instance();
  if (!remote || !remote->DataBuffLevel()) return;
  _buffDragon = remote->DataBuffLevel()->BuffDaragon;
  const int level = UserData::CurrentLevel();
  auto entry =
      std::find_if(_buffDragon.begin(), _buffDragon.end(), [level](const BuffDaragon& b) { return b.Level == level; });
  if (entry == _buffDragon.end()) return;
  _isBuffDragon = true;
  _dataBuff = entry->DataBuff;
  _cacheBuff.insert(_cacheBuff.end(), entry->DataBuff.begin(), entry->DataBuff.end());
}

void LevelController::CollectCannons() {
  _listCannonOrders.clear();
  engine::Transform* container = _cannonContainer.Get();
  _targetDetection = container ? container->gameObject()->GetComponent<TargetDetection>() : nullptr;
  if (!_targetDetection)
    engine::Log::Error("Level " + gameObject()->Name() + " has no target box on its cannon container");
  // Walks backwards because an erase shifts just the elements behind it, which have been checked
  // already. Later code can then rely on the authored order of the remaining slots.
  for (int i = static_cast<int>(_cannonSlots.size()) - 1; i >= 0; --i)
    if (!_cannonSlots[static_cast<std::size_t>(i)]) _cannonSlots.erase(_cannonSlots.begin() + i);
  _cannonSlotsArray = _cannonSlots;
}

// Flattens the container into one list in child order, with the boxes of a tunnel or belt inserted
// at the place of their parent. GenerateSection searches from the front, so this order decides
// which boxes are dealt early.
void LevelController::CollectPool() {
  _listAmmoBox.clear();
  engine::Transform* container = _boxContainer.Get();
  if (!container) return;
  auto append = [this](const std::vector<engine::Ref<AmmoBox>>& boxes) {
    for (const auto& box : boxes)
      if (box) _listAmmoBox.push_back(box);
  };
  for (int i = 0; i < container->ChildCount(); ++i) {
    engine::GameObject* child = container->GetChild(i)->gameObject();
    if (AmmoBox* box = child->GetComponent<AmmoBox>()) {
      _listAmmoBox.emplace_back(box);
    } else if (Tunnel* tunnel = child->GetComponent<Tunnel>()) {
      append(tunnel->ListBox());
    } else if (ConveyorBelt* belt = child->GetComponent<ConveyorBelt>()) {
      append(belt->ListBox());
    }
  }
  // Taken while the list is complete. Dealing a box into a section shrinks _listAmmoBox but not
  // this count, which goes down only through OnCheckBox.
  _boxLeft = static_cast<int>(_listAmmoBox.size());
}

void LevelController::ReadSections() {
  const GameController* controller = GameController::Instance();
  const bool testMode = controller && controller->TestMode();
  std::optional<std::string> custom;
  std::optional<std::string> global;
  // Test mode takes both tables from the prefab's own texts and does not touch the remote values.
  if (testMode) {
    custom = controller->TestCustomConfig();
    global = controller->TestGlobalConfig();
  } else {
    custom = VelmoraSDK::VL_Data::GetStringData("custom_level_config");
    global = VelmoraSDK::VL_Data::GetStringData("global_level_config");
  }
  _sectionShuffleData = ChooseSections(custom, global, UserData::CurrentLevel(), _difficulty, testMode);
  // Back to the first section; GenerateSection advances this index by one with each deal.
  _batchCount = 0;
}

// Looks for an exact level match in the custom table first, then for a difficulty match in the
// global one. An unreadable custom table is only logged and the search goes on; when neither table
// matches, the result is empty.
std::vector<SectionData> LevelController::ChooseSections(const std::optional<std::string>& customText,
                                                         const std::optional<std::string>& globalText, int level,
                                                         int difficulty, bool testMode) {
  std::vector<SectionData> sections;
  engine::Log::Info(testMode ? "Test mode, Fetching custom config" : "Fetching custom config");
  if (auto custom = ParseTable(customText)) {
    for (const LevelConfig& entry : custom->data) {
      if (entry.level != level) continue;
      engine::Log::Info("Fetch custom data complete");
      // A matching entry is final even if its section list is empty; the global table is not
      // consulted then.
      return entry.sections;
    }
    engine::Log::Info("No custom config found");
  } else {
    engine::Log::Warning("Error Reading Custom Json File");
  }

  engine::Log::Info(testMode ? "Test mode, Fetching global config" : "Fetching global config");
  auto global = ParseTable(globalText);
  if (!global) {
    engine::Log::Warning("Error Reading Global Json File");
    return sections;
  }
  // Searches from the end and takes the first entry not above the difficulty. With entries for 1,
  // 3 and 5 and a difficulty of 4, it passes over 5 and returns 3, so the table needs ascending
  // order for the closest entry to win.
  for (auto it = global->data.rbegin(); it != global->data.rend(); ++it) {
    if (it->level > difficulty) continue;
    engine::Log::Info("Fetch global data complete");
    return it->sections;
  }
  return sections;
}

SectionData LevelController::SectionFor(const std::vector<SectionData>& sections, int k) {
  if (sections.empty()) return SectionData{};
  const std::size_t last = sections.size() - 1;
  // The last section repeats for the rest of the level: with three sections, deals 0 to 5 use 0,
  // 1, 2, 2, 2, 2. A negative index counts as 0.
  return sections[std::min(static_cast<std::size_t>(std::max(k, 0)), last)];
}

// Authored colors are mostly positions in a palette shuffled per setup, so boxes sharing a
// position still match each other while the actual color changes from one play to the next.
void LevelController::ColorBoxes() {
  Utils::Shuffle(_colorVariation);
  std::vector<int> palette(kColorCount);
  for (int i = 0; i < kColorCount; ++i) palette[static_cast<std::size_t>(i)] = i;
  Utils::Shuffle(palette);

  auto paletteAt = [&palette](int position) {
    if (position < 0 || position >= kColorCount) {
      engine::Log::Warningf("Palette position {} is out of range; using 0", position);
      // Position 0 of the shuffled palette, which is not necessarily color id 0.
      position = 0;
    }
    return palette[static_cast<std::size_t>(position)];
  };
  std::size_t v = 0;
  for (const auto& ref : _listAmmoBox) {
    AmmoBox* box = ref.Get();
    if (!box) continue;
    if (box->FixedColor() >= 0) {
      // With TrueColor set the authored number is the final color id; otherwise it is a palette
      // position. If palette[2] is 5, a fixed color of 2 gives 2 in the first case and 5 in the
      // second.
      box->SetColor(box->TrueColor() ? box->FixedColor() : paletteAt(box->FixedColor()));
      continue;
    }
    // Without authored variations the boxes walk the whole shuffled palette.
    const int position = _colorVariation.empty() ? static_cast<int>(v % kColorCount) : _colorVariation[v];
    box->SetColor(paletteAt(position));
    // Only boxes without a fixed color advance the walk, so fixed ones do not use up a variation.
    // Three variations over five free boxes are used in the order 0, 1, 2, 0, 1.
    ++v;
    if (!_colorVariation.empty() && v >= _colorVariation.size()) v = 0;
  }
}

// False means the pool is empty and nothing was dealt; true means one more section went to the
// dragons.
bool LevelController::CheckGenerateDragon() {
  if (_listAmmoBox.empty()) return false;
  GenerateSection();
  return true;
}

// Idle nodes for every unit the boxes still hold (a few microseconds each): sections dealt later
// in play take them from the pool instead of instantiating mid-game.
void LevelController::PrimeNodePool() {
  AssetsManager* assets = AssetsManager::Instance();
  if (!assets) return;
  const std::size_t units = UnitsLeft();
  // Runs in one go until the pool reports that nothing is left to add, so the cost falls into
  // level setup.
  while (assets->PrimeDragonNode(units)) {
  }
}

// An upper bound on what can still be dealt: owed removals are not subtracted. A negative capacity
// counts as zero, because the cast to an unsigned size would make it enormous.
std::size_t LevelController::UnitsLeft() const {
  std::size_t units = _remainders.size();
  for (const auto& ref : _listAmmoBox)
    if (const AmmoBox* box = ref.Get()) units += static_cast<std::size_t>(std::max(box->AmmoCapacity(), 0));
  return units;
}

// Draws whole boxes until the section is long enough, adds what the previous section held back,
// mixes the list and deals it out. Since boxes are not split by length, a length of 25 with boxes
// of 10 and nothing held back draws three boxes and gives 30 units.
void LevelController::GenerateSection() {
  const SectionData section = SectionFor(_sectionShuffleData, _batchCount);
  // Kept for their storage: a section dealt in play allocates nothing.
  std::vector<int>& units = sectionUnits_;
  std::vector<int>& held = sectionHeld_;
  units.clear();
  held.clear();
  int remainder = section.remainder;
  while (static_cast<int>(units.size()) < section.sectionLength && !_listAmmoBox.empty()) {
    const int bound = std::min(section.maxSearchIndex, static_cast<int>(_listAmmoBox.size()));
    // The draw is limited to the front of the list, which keeps the dealing close to the authored
    // order. A bound of 1 or less takes the front box without a random draw.
    const int index = bound > 1 ? engine::Random::Range(0, bound) : 0;
    engine::Ref<AmmoBox> picked = _listAmmoBox[static_cast<std::size_t>(index)];
    // One box leaves the pool in each pass, even when its reference is dead or it yields no units,
    // so the loop is sure to end.
    _listAmmoBox.erase(_listAmmoBox.begin() + index);
    if (AmmoBox* box = picked.Get()) TakeBoxUnits(*box, units, held, remainder);
  }
  // The older remainders join after the loop and therefore do not count towards the section
  // length. They must be moved out before this section's held units replace them below.
  units.insert(units.end(), _remainders.begin(), _remainders.end());
  _remainders.clear();
  if (_listAmmoBox.empty()) {
    // With the pool empty, CheckGenerateDragon deals no further section, so units held back now
    // would never reach a dragon.
    units.insert(units.end(), held.begin(), held.end());
  } else {
    _remainders.assign(held.begin(), held.end());
  }
  ShuffleData(units, section.minSpacing, section.maxSpacing, section.step);
  // Incremented before the deal, so the index already points to the next section while the dragons
  // spawn their nodes.
  ++_batchCount;
  DealToDragons(units);
}

// Turns one box into units of its color, one for each ammo. While the section still has a
// remainder, a box with more than one ammo gives one unit to the held list: with a remainder of 2
// and three boxes of 10, the first two add 9 units and hold 1 each, and the third adds 10.
void LevelController::TakeBoxUnits(const AmmoBox& box, std::vector<int>& units, std::vector<int>& held,
                                   int& remainder) {
  int capacity = box.AmmoCapacity();
  const int colorId = ColorIdOf(box);
  if (remainder > 0 && capacity > 1) {
    // An owed removal met while holding writes off the whole box.
    if (CheckRemove(colorId)) return;
    held.push_back(colorId);
    --capacity;
    --remainder;
  }
  // Each owed removal swallows one unit: with 4 owed for a color and nothing to hold, a box of 10
  // adds 6 units and the debt is paid.
  for (int i = 0; i < capacity; ++i)
    if (!CheckRemove(colorId)) units.push_back(colorId);
}

// Mixes by fixed swaps with no random draw, so the same input and settings give the same order.
// Invalid spacings leave the list as it is. With spacings 1 to 2 and step 0, a b c d becomes b c d
// a after distance 1 and d c b a after distance 2.
void LevelController::ShuffleData(std::vector<int>& ids, int minSpacing, int maxSpacing, int step) {
  if (minSpacing <= 0 || maxSpacing <= 0 || minSpacing > maxSpacing) return;
  const int length = static_cast<int>(std::min<std::size_t>(ids.size(), std::numeric_limits<int>::max()));
  // A distance of the whole list or more swaps nothing; stopping there also keeps `d` from
  // overflowing at the int limit.
  const int last = std::min(maxSpacing, length - 1);
  for (int d = minSpacing; d <= last; ++d) {
    // A step of 0 or less strides by the distance itself, which also keeps the inner loop moving
    // forward.
    const int stride = step > 0 ? step : d;
    for (int j = 0; j < length - d; j += stride)
      std::swap(ids[static_cast<std::size_t>(j)], ids[static_cast<std::size_t>(j + d)]);
  }
}

// Deals in turn, like cards: seven units for two dragons give the first one units 0, 2, 4 and 6
// and the second 1, 3 and 5. Neighbors in the mixed list therefore land on different dragons when
// there are several.
void LevelController::DealToDragons(const std::vector<int>& ids) {
  const std::size_t count = _dragons.size();
  if (count == 0) return;
  std::vector<std::vector<int>>& shares = dragonShares_;
  // The buffer only grows and its inner lists keep their storage, so rows beyond the present
  // dragon count may exist and are left alone.
  if (shares.size() < count) shares.resize(count);
  for (std::size_t d = 0; d < count; ++d) shares[d].clear();
  for (std::size_t i = 0; i < ids.size(); ++i) shares[i % count].push_back(ids[i]);
  for (std::size_t d = 0; d < count; ++d)
    if (Dragon* dragon = _dragons[d].Get()) dragon->SpawnNode(shares[d]);
}

// Not a pure test: a true result also pays off one owed unit, so the caller has to drop exactly
// one unit for it.
bool LevelController::CheckRemove(int colorId) {
  if (colorId < 0 || colorId >= kColorCount) return false;
  int& owed = _removerCache[static_cast<std::size_t>(colorId)];
  if (owed <= 0) return false;
  --owed;
  engine::Log::Infof("===> RemoveCache : Remove {}", colorId);
  return true;
}

// Returns a copy of the first cached buff with this point value. The cache stays unchanged, so
// asking again for the same point gives the same buff.
std::optional<DataBuff> LevelController::TakeAndRemoveBuffByPoint(int point) const {
  if (!_isBuffDragon || _cacheBuff.empty()) return std::nullopt;
  for (const DataBuff& buff : _cacheBuff)
    if (buff.Point == point) return buff;
  return std::nullopt;
}

void LevelController::UpdatePrincessState(Dragon::DRAGON_STATE state) {
  const bool allDead = std::all_of(_dragons.begin(), _dragons.end(), [](const engine::Ref<Dragon>& d) {
    // A dragon that no longer exists counts as dead, so a lost reference cannot block the win.
    return !d || d->State() == Dragon::DRAGON_STATE::DEAD;
  });
  if (state == Dragon::DRAGON_STATE::DEAD && allDead) {
    if (!_isValid) return;
    // Cleared before the event, so another death report, even one raised by a listener, finds the
    // level finished and does not announce a second win.
    _isValid = false;
    // Everything the win stores (level, pass tier, owed reward, statistics) lands together.
    UserData::Transaction win;
    EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);
    return;
  }
  if (Princess* princess = _princess.Get()) princess->UpdatePrincessCondition(state == Dragon::DRAGON_STATE::ATTACK);
}

void LevelController::OnActiveCannon(CannonSlot* slot) {
  if (!slot) return;
  // The list keeps the order of activation, and UpdateTarget serves cannons in that order. During
  // a color sort the slot is only queued here and gets its target from the UpdateTarget call in
  // EndSort.
  _listCannonOrders.emplace_back(slot);
  if (_enableCannon) UpdateTarget();
}

void LevelController::OnDeactiveCannon(CannonSlot* slot) {
  std::erase(_listCannonOrders, engine::Ref<CannonSlot>(slot));
}

void LevelController::UpdateTarget() {
  TargetDetection* detection = _targetDetection.Get();
  if (!detection) return;
  // The list may shrink while it is walked: a cannon that runs empty leaves it at once.
  for (std::size_t i = 0; i < _listCannonOrders.size(); ++i) {
    CannonSlot* cannon = _listCannonOrders[i].Get();
    if (cannon && cannon->IsActive()) detection->GetTarget(cannon);
  }
}

void LevelController::CheckOutOfRange(DragonNode* node) {
  // An index loop that reads the size again each pass, so a cannon leaving the list during the
  // call invalidates no iterator.
  for (std::size_t i = 0; i < _listCannonOrders.size(); ++i)
    if (CannonSlot* cannon = _listCannonOrders[i].Get()) cannon->CheckOutOfRangeTarget(node);
}

// Empties the cannons, pushes the dragons back and opens at most one locked slot. Units were dealt
// one per ammo, so discarded shots are recorded as owed removals to keep the number of units in
// line with the ammo that remains.
void LevelController::ReviveLevel() {
  if (_levelStatistics) _levelStatistics->SetReviveCount(_levelStatistics->ReviveCount() + 1);
  _listCannonOrders.clear();
  bool unlockedOne = false;
  for (const auto& ref : _cannonSlots) {
    CannonSlot* slot = ref.Get();
    if (!slot) continue;
    if (slot->IsLocked()) {
      // The first locked slot in authored order is opened; the others stay locked, and none of
      // them has a cannon to discard.
      if (!unlockedOne) slot->UnlockSlot();
      unlockedOne = true;
      continue;
    }
    const bool hadBox = slot->AmmoBox() != nullptr;
    // The box and color are read before the discard, because they are needed afterwards to book
    // the unfired shots under the right color.
    const int colorId = slot->ColorId();
    const int unfired = slot->ForceDiscardCannon();
    if (hadBox && colorId >= 0 && colorId < kColorCount) {
      for (int i = 0; i < unfired; ++i) {
        ++_removerCache[static_cast<std::size_t>(colorId)];
        engine::Log::Infof("===> RemoveCache : Add {}", colorId);
      }
    }
    slot->ResetCannon();
  }
  for (const auto& dragon : _dragons)
    if (Dragon* d = dragon.Get()) d->ClearAndPushBack();
  // Held units pay the debt first; whatever is still owed is taken out of boxes dealt later. If
  // color 3 is owed twice and held once, that one goes and one removal stays open.
  std::erase_if(_remainders, [this](int colorId) { return CheckRemove(colorId); });
  if (TargetDetection* detection = _targetDetection.Get()) detection->ResetTarget();
  if (Princess* princess = _princess.Get()) princess->Revive();
}

void LevelController::UpdateLevelStats() {
  if (!_levelStatistics) return;
  _levelStatistics->UpdateTime(_time);
  int points = 0;
  for (const auto& dragon : _dragons)
    if (const Dragon* d = dragon.Get()) points += d->CompletedNode();
  _levelStatistics->UpdatePoint(points);
  const auto unlocked = std::count_if(_cannonSlots.begin(), _cannonSlots.end(),
                                      [](const engine::Ref<CannonSlot>& s) { return s && !s->IsLocked(); });
  _levelStatistics->UpdateSlotUsed(static_cast<int>(unlocked));
}

bool LevelController::CheckEnableUnlockSlot() const {
  return std::any_of(_cannonSlots.begin(), _cannonSlots.end(),
                     [](const engine::Ref<CannonSlot>& s) { return s && s->IsLocked(); });
}

// Goes through the slots in authored order and skips locked ones and those holding a box; null
// means that no slot can take a box.
CannonSlot* LevelController::GetEmptySlot() const {
  for (const auto& ref : _cannonSlots) {
    CannonSlot* slot = ref.Get();
    if (slot && !slot->AmmoBox() && !slot->IsLocked()) return slot;
  }
  return nullptr;
}

void LevelController::FreezeDragon(bool isFreeze, bool isAnimate) {
  for (const auto& dragon : _dragons)
    if (Dragon* d = dragon.Get()) d->FreezeDragon(isFreeze, isAnimate);
}

void LevelController::PushBackDragon() {
  for (const auto& dragon : _dragons)
    if (Dragon* d = dragon.Get()) d->PushEntireDragon(kPushBackProgress);
}

void LevelController::UpdateCannonBonusRange() {
  // Looks the detection up itself when it is not set, so the bonus can also be applied before
  // CollectCannons has run.
  if (!_targetDetection)
    if (engine::Transform* container = _cannonContainer.Get())
      _targetDetection = container->gameObject()->GetComponent<TargetDetection>();
  if (TargetDetection* detection = _targetDetection.Get()) detection->UpdateRangeBonus();
}

void LevelController::UpdateCannonRange(bool isExtend) {
  if (TargetDetection* detection = _targetDetection.Get()) detection->UpdateRange(isExtend);
}

// Stops targeting, holds the dragons for the sort time and finishes each one in EndSort. The
// callback is copied into each delayed call, so it runs once per live dragon and has to tolerate
// repeated calls when there are several.
void LevelController::SortColor(std::function<void()> callback) {
  _enableCannon = false;
  for (std::size_t i = 0; i < _listCannonOrders.size(); ++i)
    if (CannonSlot* cannon = _listCannonOrders[i].Get()) cannon->ClearQueue();
  for (const auto& dragon : _dragons) {
    Dragon* d = dragon.Get();
    if (!d) continue;
    d->StartSort();
    engine::Tweens::DelayedCall(
        engine::Ref<engine::Object>(this), kSortHoldSeconds,
        [self = engine::Ref<LevelController>(this), dragon, callback] {
          if (LevelController* level = self.Get()) level->EndSort(dragon, callback);
        },
        true);
  }
}

void LevelController::EndSort(engine::Ref<Dragon> dragon, const std::function<void()>& callback) {
  Dragon* d = dragon.Get();
  if (d) d->SortDragonByColor();
  if (callback) callback();
  // Targets were chosen for the order before the sort, so they are reset here, ahead of the
  // UpdateTarget call that picks new ones.
  if (TargetDetection* detection = _targetDetection.Get()) detection->ResetTarget();
  // A dragon frozen in the meantime stays still.
  if (d && !d->IsFreeze()) d->ToggleMove(true);
  _enableCannon = true;
  UpdateTarget();
}

void LevelController::OnCheckBox() { --_boxLeft; }

void LevelController::OnEnable() { EventManager::OnCheckBox.Add(this, &LevelController::OnCheckBox); }

void LevelController::OnDisable() { EventManager::OnCheckBox.Remove(this, &LevelController::OnCheckBox); }

void LevelController::Update() {
  if (!_isValid) return;
  // Unscaled time, so playing at double speed does not inflate the recorded duration. It counts
  // only while the level is valid, which leaves out the time after a win.
  _time += engine::Time::UnscaledDeltaTime();
  if (!engine::Input::GetMouseButtonDown(0) || Utils::IsOverUI()) return;
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  const engine::Vector2 screen = engine::Input::MousePosition();
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
  // With a zero direction the ray covers just the tapped point, and the mask limits the hit to the
  // cannon slot layer, so boxes or dragons lying over a slot do not take the tap.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0.f, 0.f}, 100.f,
                                                              engine::Layers::GetMask({Configs::LAYER_CANNON_SLOT}));
  if (!hit.collider) return;
  engine::GameObject* target = hit.collider->gameObject();
  engine::Log::Info("Clicked on: " + target->Name());
  if (CannonSlot* slot = target->GetComponent<CannonSlot>()) slot->ShowClickUnlock();
}

void LevelController::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_cannonContainer));
  context.Read(fields, FIELD(_boxContainer));
  context.Read(fields, FIELD(_bound));
  context.Read(fields, FIELD(_isWarning));
  context.Read(fields, FIELD(_tutorialPhase));
  context.Read(fields, FIELD(_listTutorial));
  context.Read(fields, FIELD(_cannonSlots));
  context.Read(fields, FIELD(_difficulty));
  context.Read(fields, FIELD(_colorVariation));
}
