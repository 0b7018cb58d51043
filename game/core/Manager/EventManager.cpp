/*
 * Routes an event type to its handler list and calls the handlers on the spot. The two EmitEvent
 * overloads look the list up through PlainList or BoolList, and the lists are static, so no
 * instance is needed. Clearing is registered with the engine's static resets.
 */
#include "game/core/Manager/EventManager.h"
#include "engine/core/StaticResets.h"

void EventManager::EmitEvent(EVENT_TYPE eventType) {
  engine::Event<>* list = PlainList(eventType);
  if (!list) return;
  list->Emit();
}

void EventManager::EmitEvent(EVENT_TYPE eventType, bool value) {
  engine::Event<bool>* list = BoolList(eventType);
  if (!list) return;
  list->Emit(value);
}

namespace {
// The handlers belong to one run's objects: a program that plays several runs starts each without them.
[[maybe_unused]] const bool kBusAddedToResets = engine::StaticResets::Add(&EventManager::ClearAllHandlers);
}  // namespace

void EventManager::ClearAllHandlers() {
  // Each list has to be named in one of these two loops; one left out would carry its handlers,
  // and whatever they capture, into the next run.
  for (engine::Event<>* list :
       {&OnReset, &OnLevelStart, &OnRemoteFetched, &OnCoinChanged, &OnSoundChanged, &OnCheckBox, &OnUpdateLanguage,
        &OnClaimTool, &OnShowHardLevel, &OnUpdateHeartFrame, &OnUpdateItemRepel, &OnUpdateLevelTimeScale}) {
    list->Clear();
  }
  for (engine::Event<bool>* list :
       {&OnUpdateItemFiredFaster, &OnUpdateItemSlow, &OnWinLose, &OnCheckMove, &OnToggleUI}) {
    list->Clear();
  }
}

engine::Event<>* EventManager::PlainList(EVENT_TYPE eventType) {
  switch (eventType) {
    case EVENT_TYPE::RESET: return &OnReset;
    case EVENT_TYPE::LEVEL_START: return &OnLevelStart;
    case EVENT_TYPE::REMOTE_FETCHED: return &OnRemoteFetched;
    case EVENT_TYPE::COIN_CHANGED: return &OnCoinChanged;
    case EVENT_TYPE::SOUND_CHANGED: return &OnSoundChanged;
    case EVENT_TYPE::CHECK_BOX: return &OnCheckBox;
    case EVENT_TYPE::UPDATE_LANGUAGE: return &OnUpdateLanguage;
    case EVENT_TYPE::CLAIM_TOOL: return &OnClaimTool;
    case EVENT_TYPE::HARD_LEVEL: return &OnShowHardLevel;
    case EVENT_TYPE::HEART_CHANGE: return &OnUpdateHeartFrame;
    case EVENT_TYPE::ITEM_REPEL: return &OnUpdateItemRepel;
    case EVENT_TYPE::UPDATE_LEVEL_TIME_SCALE: return &OnUpdateLevelTimeScale;
    // Types that carry a bool end here, so EmitEvent(WIN_LOSE) without a value reaches nobody.
    default: return nullptr;
  }
}

// A type belongs in exactly one of the two lookups. A new enum value missing from both compiles,
// but emitting it does nothing.
engine::Event<bool>* EventManager::BoolList(EVENT_TYPE eventType) {
  switch (eventType) {
    case EVENT_TYPE::TOGGLE_UI: return &OnToggleUI;
    case EVENT_TYPE::WIN_LOSE: return &OnWinLose;
    case EVENT_TYPE::ITEM_FIRED_FASTER: return &OnUpdateItemFiredFaster;
    case EVENT_TYPE::ITEM_SLOW: return &OnUpdateItemSlow;
    default: return nullptr;
  }
}
