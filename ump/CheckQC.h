#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

// The ads start-up gate: on the run's first remote-configuration result it runs the consent
// flow, and when that allows ads and "hien_qc" is on, starts the ad mediation. Once per run.
// Survives scene loads.
class CheckQC : public engine::Component {
 public:
  static CheckQC* Instance();

  void OnRemoteConfigFetched(bool result);
  void CheckQCState();
  // "hien_qc" as in force now.
  bool CheckCondition() const;

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);
  // Seeds "hien_qc" on the install's first launch and waits for the first remote result.
  void Awake() override;

 private:
  void OnConsentDone();

  bool _isEnableQC = false;
  bool _isAndroidPlatform = true;
};
