#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/services/ConsentTypes.h"

// The user-consent flow over the consent service: refreshes the consent information, shows the
// form when the service needs an answer (the game clock held at 0 meanwhile) and calls back when
// ads may be requested. Survives scene loads.
class UMPManager : public engine::Component {
 public:
  static UMPManager* Instance();

  // Keeps the callbacks and starts the flow. `callback` runs when ads may be requested, or when the
  // service failed (the flow is then over); it never runs after a refusal.
  void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc, std::function<void()> resumeFunc);
  void Init();
  void OnConsentInfoUpdated(std::optional<engine::FormError> error);
  void PauseGame();
  void ResumeGame();

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);
  void Awake() override;

 private:
  void OnFormDismissed(std::optional<engine::FormError> error);

  bool _isDebug = false;
  std::vector<std::string> _testDeviceIds;
  std::function<void()> _callback;
  std::function<void()> _pauseFunc;
  std::function<void()> _resumeFunc;
};
