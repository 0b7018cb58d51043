/*
 * Chains two asynchronous waits: Awake subscribes to the remote configuration event, whose handler
 * requests consent, and the consent callback tests the stored flag before starting mediation. Both
 * callbacks capture a Ref and test it on arrival, so a result that finds no component is dropped.
 */
#include "ump/CheckQC.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/VL_Data.h"
#include "ump/UMPManager.h"

namespace {

// Paired with `this` as the subscription key; Add and Remove must use the same pair.
constexpr std::uintptr_t kFetchedTag = 1;
engine::Ref<CheckQC> g_instance;

}  // namespace

CheckQC* CheckQC::Instance() { return g_instance.Get(); }

void CheckQC::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_isEnableQC));
}

void CheckQC::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  g_instance = engine::Ref<CheckQC>(this);
  engine::PreferencesStore& store = engine::PreferencesStore::Current();
  // On a fresh install the marker reads 0, so the serialized default is stored and the marker
  // becomes 1; later launches skip this, keeping whatever "hien_qc" then holds.
  if (store.GetInt("remote_check_qc", 0) != 1) {
    store.SetInt("hien_qc", _isEnableQC ? 1 : 0);
    store.SetInt("remote_check_qc", 1);
  }
  engine::Ref<CheckQC> self(this);
  VelmoraSDK::FirebaseManager::OnRemoteConfigFetched.Add({this, kFetchedTag}, [self](bool result) {
    if (CheckQC* gate = self.Get()) gate->OnRemoteConfigFetched(result);
  });
  _isAndroidPlatform = true;
}

void CheckQC::OnRemoteConfigFetched(bool result) {
  // Unsubscribing first keeps a later fetch from starting consent again. A false result is only
  // logged and the flow continues.
  VelmoraSDK::FirebaseManager::OnRemoteConfigFetched.Remove({this, kFetchedTag});
  engine::Log::Infof("Check QC Receive firebase result {}", result ? "True" : "False");
  CheckQCState();
}

void CheckQC::CheckQCState() {
  UMPManager* ump = UMPManager::Instance();
  if (!ump) {
    engine::Log::Warning("Check QC: no consent manager, ads stay off");
    return;
  }
  engine::Ref<CheckQC> self(this);
  ump->InitUMP(
      [self] {
        if (CheckQC* gate = self.Get()) gate->OnConsentDone();
      },
      nullptr, nullptr);
}

// Off Android the stored flag is not consulted and the answer is true.
bool CheckQC::CheckCondition() const { return !_isAndroidPlatform || VelmoraSDK::VL_Data::GetBoolData("hien_qc"); }

void CheckQC::OnConsentDone() {
  if (!CheckCondition()) {
    engine::Log::Info("Check QC Done, value f");
    return;
  }
  engine::Log::Info("Check QC Done, value t");
  if (VelmoraSDK::MediationManager* hub = VelmoraSDK::MediationManager::Instance()) hub->InitializeMediation();
}
