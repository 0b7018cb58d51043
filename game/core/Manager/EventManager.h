#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

// Game-wide publish/subscribe hub. Delivery is synchronous, in attach order; each type has one
// list and one emission form (with or without a bool), and a type sent through the other form is
// ignored.
struct EventManager : public Singleton<EventManager> {
  enum class EVENT_TYPE : std::int32_t {
    RESET,
    LEVEL_START,
    REMOTE_FETCHED,
    COIN_CHANGED,
    SOUND_CHANGED,
    CHECK_BOX,
    TOGGLE_UI,
    UPDATE_LANGUAGE,
    CLAIM_TOOL,
    HARD_LEVEL,
    WIN_LOSE,
    HEART_CHANGE,
    ITEM_FIRED_FASTER,
    ITEM_REPEL,
    ITEM_SLOW,
    UPDATE_LEVEL_TIME_SCALE,
  };

  static inline engine::Event<> OnReset;
  static inline engine::Event<> OnLevelStart;
  static inline engine::Event<> OnRemoteFetched;
  static inline engine::Event<> OnCoinChanged;
  static inline engine::Event<> OnSoundChanged;
  static inline engine::Event<> OnCheckBox;
  static inline engine::Event<> OnUpdateLanguage;
  static inline engine::Event<> OnClaimTool;
  static inline engine::Event<> OnShowHardLevel;
  static inline engine::Event<> OnUpdateHeartFrame;
  static inline engine::Event<> OnUpdateItemRepel;
  static inline engine::Event<> OnUpdateLevelTimeScale;
  static inline engine::Event<bool> OnUpdateItemFiredFaster;
  static inline engine::Event<bool> OnUpdateItemSlow;
  static inline engine::Event<bool> OnWinLose;
  // No event type reaches this list; it exists for subscribers only.
  static inline engine::Event<bool> OnCheckMove;
  static inline engine::Event<bool> OnToggleUI;

  // Calls the handlers of a type without argument; bool-carrying types are ignored.
  static void EmitEvent(EVENT_TYPE eventType);
  // Calls the handlers of a bool-carrying type with value; other types are ignored.
  static void EmitEvent(EVENT_TYPE eventType, bool value);

  static bool IsInit() { return isInit_; }
  static void SetIsInit(bool value) { isInit_ = value; }

  // Empties every list, so tests start from the state of a fresh run.
  static void ClearAllHandlers();

 private:
  static engine::Event<>* PlainList(EVENT_TYPE eventType);
  static engine::Event<bool>* BoolList(EVENT_TYPE eventType);

  static inline bool isInit_ = false;
};
