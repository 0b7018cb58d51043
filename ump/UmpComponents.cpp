#include "ump/UmpComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "ump/CheckQC.h"
#include "ump/UMPManager.h"

// Binds component types to string keys, which stay unchanged if a class is renamed.
void RegisterUmpComponents() {
  engine::ComponentRegistry::Register<CheckQC>("CheckQC");
  engine::ComponentRegistry::Register<UMPManager>("UMPManager");
}
