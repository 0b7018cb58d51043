#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdTypes.h"

namespace VelmoraSDK {

// The medium-rectangle view of the ads hub. Requests before initialisation do nothing.
class Mrec : public engine::Component {
 public:
  void InitializeMRecAds(engine::AdViewPosition position);
  // Destroys the view and creates it again at `position`, then shows or hides it.
  void CreateMrecAds(engine::AdViewPosition position, bool isShow);
  // Remembers the request in MediationManager::IsShowingMrec.
  void ShowMrec(bool isEnable);
  // Hides or shows the view without touching MediationManager::IsShowingMrec.
  void HideMrec(bool isHide);
  void RegisterMrecEvents();
  void UnRegisterMrecEvents();

  bool IsInit() const { return _isInit; }

 private:
  std::string _mrecAdUnitId;
  bool _isInit = false;
};

}  // namespace VelmoraSDK
