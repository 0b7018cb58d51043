#pragma once
#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/core/DataAssets/BoxColorSO.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

namespace gameplay_test {

// Plays a level like a careful player: when a slot is free it taps the box whose colour the
// dragons need most (nodes on the board not yet covered by cannon shots); a box that bumps is left
// alone for a while.
class LevelBot {
 public:
  explicit LevelBot(float tapInterval = 0.25f) : _tapInterval(tapInterval) {}

  void Tick() {
    const float now = engine::Time::GetTime();
    if (now < _nextTap) return;
    GameController* controller = GameController::Instance();
    LevelController* level = controller ? controller->Level() : nullptr;
    if (!level || !level->IsValid() || !controller->EnableInteractBox() || !controller->GetEmptySlot()) return;
    AmmoBox* box = Pick(*level, now);
    if (!box) return;
    _nextTap = now + _tapInterval;
    _triedAt[box] = now;
    box->OnClick();
    ++taps;
  }

  int taps = 0;

 private:
  static int ColorOf(const AmmoBox& box) { return box.ColorData() ? box.ColorData()->Index() : -1; }

  AmmoBox* Pick(const LevelController& level, float now) {
    std::map<int, int> need;
    for (DragonNode* node : engine::FindObjectsOfType<DragonNode>())
      if (node->gameObject()->ActiveInHierarchy() && !node->IsMarked()) ++need[node->ColorId()];
    for (const auto& ref : level.CannonSlots())
      if (const CannonSlot* slot = ref.Get(); slot && slot->AmmoBox())
        need[slot->ColorId()] -= slot->TargetQueueSpace();
    AmmoBox* best = nullptr;
    int bestNeed = 0;
    for (AmmoBox* box : engine::FindObjectsOfType<AmmoBox>()) {
      if (!box->gameObject()->ActiveInHierarchy() || !box->Interactable()) continue;
      if (auto it = _triedAt.find(box); it != _triedAt.end() && now - it->second < 2.f) continue;
      const int n = need[ColorOf(*box)];
      if (n > bestNeed) {
        best = box;
        bestNeed = n;
      }
    }
    return best;
  }

  float _tapInterval;
  float _nextTap = 0.f;
  std::map<AmmoBox*, float> _triedAt;
};

}  // namespace gameplay_test
