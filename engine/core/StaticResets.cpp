#include "engine/core/StaticResets.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// A function-local list: the bases add to it from other files' static initialisation.
std::vector<StaticResets::Reset>& List() {
  static std::vector<StaticResets::Reset> list;
  return list;
}

}  // namespace

bool StaticResets::Add(Reset reset) {
  auto& list = List();
  if (reset && std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
  return true;
}

void StaticResets::RunAll() {
  // A reset that adds another (a type first used while being reset) is run too.
  for (std::size_t i = 0; i < List().size(); ++i) List()[i]();
}

int StaticResets::Count() { return static_cast<int>(List().size()); }

}  // namespace engine
