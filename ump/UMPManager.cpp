/*
 * Runs the consent flow as a chain of asynchronous steps: InitUMP stores three callbacks, Init
 * sends the request, and OnConsentInfoUpdated and OnFormDismissed handle the replies. A failed
 * update ends the chain early, before anything is paused. Otherwise the game stays paused from
 * just before the form request until its reply.
 */
#include "ump/UMPManager.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"

namespace {

engine::Ref<UMPManager> g_instance;

}  // namespace

UMPManager* UMPManager::Instance() { return g_instance.Get(); }

void UMPManager::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_isDebug));
  context.Read(fields, FIELD(_testDeviceIds));
}

void UMPManager::Awake() {
  // A later Awake overwrites this reference, so Instance() follows the latest component to wake.
  g_instance = engine::Ref<UMPManager>(this);
  engine::Services::MobileAds().Initialize([] { engine::Log::Info(" AOA: MobileAds SDK is initialized"); });
  engine::Object::DontDestroyOnLoad(gameObject());
}

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                         std::function<void()> resumeFunc) {
  _callback = std::move(callback);
  _pauseFunc = std::move(pauseFunc);
  _resumeFunc = std::move(resumeFunc);
  Init();
}

void UMPManager::Init() {
  engine::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  if (_isDebug) {
    parameters.debug = true;
    parameters.debugSettings.geography = engine::DebugGeography::EEA;
    parameters.debugSettings.testDeviceHashedIds = _testDeviceIds;
  }
  // The reply may arrive after this component is gone, so the lambda captures a Ref and drops the
  // reply when Get() gives null.
  engine::Ref<UMPManager> self(this);
  engine::Services::Consent().RequestConsentInfoUpdate(parameters, [self](std::optional<engine::FormError> error) {
    if (UMPManager* ump = self.Get()) ump->OnConsentInfoUpdated(std::move(error));
  });
}

void UMPManager::OnConsentInfoUpdated(std::optional<engine::FormError> error) {
  if (error) {
    engine::Log::Warningf("consent information update failed: {}", error->message);
    if (_callback) _callback();
    return;
  }
  // Pausing precedes the form request, so it happens even if no form turns out to be required;
  // OnFormDismissed undoes it.
  if (_pauseFunc) _pauseFunc();
  engine::Time::SetTimeScale(0.f);
  engine::Ref<UMPManager> self(this);
  engine::Services::Consent().LoadAndShowConsentFormIfRequired([self](std::optional<engine::FormError> formError) {
    if (UMPManager* ump = self.Get()) ump->OnFormDismissed(std::move(formError));
  });
}

void UMPManager::OnFormDismissed(std::optional<engine::FormError> error) {
  if (_resumeFunc) _resumeFunc();
  engine::Time::SetTimeScale(1.f);
  if (error) engine::Log::Warningf("consent form failed: {}", error->message);
  // An error short-circuits the CanRequestAds check and runs the callback; without an error, a
  // false CanRequestAds leaves it uncalled.
  if ((error || engine::Services::Consent().CanRequestAds()) && _callback) _callback();
}

void UMPManager::PauseGame() {
  if (_pauseFunc) _pauseFunc();
  engine::Time::SetTimeScale(0.f);
}

void UMPManager::ResumeGame() {
  if (_resumeFunc) _resumeFunc();
  engine::Time::SetTimeScale(1.f);
}
