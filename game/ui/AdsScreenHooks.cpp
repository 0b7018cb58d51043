#include "game/ui/AdsScreenHooks.h"

#include "game/ui/Manager/UIManager.h"
#include "sdk/Mediation/AdsUiHooks.h"

#include <utility>

// The UI root changes with every scene, so each hook looks it up when it runs; a scene without one
// behaves as the ads do with no screens at all.
void InstallAdsScreenHooks() {
  VelmoraSDK::AdsUiHooks& hooks = VelmoraSDK::AdsUiHooks::Current();
  hooks.showSplash = [](bool show, bool fade, std::function<void()> done) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
      if (done) done();
      return;
    }
    ui->ShowSplash(show, fade, std::move(done));
  };
  hooks.isShowingSplash = [] {
    UIManager* ui = UIManager::Instance();
    return ui && ui->IsShowingSplash();
  };
  hooks.isDoneLoad = [] {
    UIManager* ui = UIManager::Instance();
    return !ui || ui->IsDoneLoad();
  };
  hooks.forceDoneLoad = [] {
    if (UIManager* ui = UIManager::Instance()) ui->ForceDoneLoad();
  };
  hooks.showToast = [](const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowToast(text);
  };
}
