// services.json as the player reads it at start-up: the settings, then the local stand-ins that
// are configured from them.
#include <fstream>

#include "engine/services/Services.h"
#include "engine/services/ServicesSettings.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto dir = fuzzworld::ScratchDir();
  {
    std::ofstream out(dir / "services.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  (void)engine::ServicesSettings::Load(dir);
  engine::Services::InstallLocal(dir);
  fuzzworld::Host().Step(2);
  fuzzworld::EndInput();
  return 0;
}
