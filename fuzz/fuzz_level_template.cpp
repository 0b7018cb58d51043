// A level template as the content loader builds it: parsed, instantiated with every game
// component, a few frames run, then released.
#include <string_view>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Object.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::TestHost& host = fuzzworld::Host();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto prefab = engine::Prefab::Parse(text, "levels/Level_Fuzz")) {
    if (engine::GameObject* root = engine::Instantiate(*prefab)) {
      host.Step(3);
      engine::Object::Destroy(root);
    }
  }
  fuzzworld::EndInput();
  return 0;
}
