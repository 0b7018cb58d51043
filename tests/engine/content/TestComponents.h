/*
 * Supplies three components whose Deserialize methods read prefab fields through a PrefabContext,
 * so that content tests can compare loaded values with what a fixture holds.
 * RegisterTestComponents ties the classes to their type names, points Resources at the fixture
 * folder and empties the shared journal, so it has to run before a test loads a prefab that names
 * them. Hooks leave their traces in two places: TestProbe writes to the journal, the other two
 * components to their own fields.
 */
#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content_test {

using engine::Json;
using engine::PrefabContext;
using engine::Ref;

inline std::filesystem::path FixtureRoot() { return std::filesystem::path(DC_TESTS_DIR) / "engine/content/fixtures"; }

// What the hooks saw, in call order: "Awake Name value" / "OnEnable Name".
inline std::vector<std::string>& Journal() {
  // A static local of an inline function is one object for the whole program, so all test sources
  // that include this header append to the same list.
  static std::vector<std::string> journal;
  return journal;
}

class TestProbe : public engine::Component {
 public:
  void Deserialize(const Json& fields, PrefabContext& ctx) {
    ctx.Read(fields, "_value", value);
    ctx.Read(fields, "_other", other);
    ctx.Read(fields, "_others", others);
    ctx.Read(fields, "_sibling", sibling);
  }
  void Awake() override { Journal().push_back("Awake " + gameObject()->Name() + " " + std::to_string(value)); }
  void OnEnable() override { Journal().push_back("OnEnable " + gameObject()->Name()); }

  int value = 0;
  Ref<engine::GameObject> other;
  std::vector<Ref<TestProbe>> others;
  Ref<TestProbe> sibling;
};

class TestBox : public engine::Component {
 public:
  // The values are not positions: LARGE_10 is entry 1 of the name table below but has the value
  // 10, so a reader that stored the index would be caught.
  enum class Size { SMALL_3 = 3, LARGE_10 = 10 };
  enum class Direction { UP, DOWN, LEFT, RIGHT };

  void Deserialize(const Json& fields, PrefabContext& ctx) {
    static constexpr engine::EnumName<Size> kSizes[] = {{"SMALL_3", Size::SMALL_3}, {"LARGE_10", Size::LARGE_10}};
    static constexpr engine::EnumName<Direction> kDirections[] = {
        {"UP", Direction::UP}, {"DOWN", Direction::DOWN}, {"LEFT", Direction::LEFT}, {"RIGHT", Direction::RIGHT}};
    ctx.ReadEnum(fields, "_size", size, kSizes);
    ctx.ReadEnum(fields, "_direction", direction, kDirections);
    ctx.Read(fields, "_arrow", arrow);
    ctx.Read(fields, "_target", target);
  }
  // Stays false if either reference is filled in only after Awake has run.
  void Awake() override { targetSetAtAwake = static_cast<bool>(target) && static_cast<bool>(arrow); }

  Size size = Size::SMALL_3;
  Direction direction = Direction::LEFT;
  Ref<engine::Transform> arrow;
  Ref<TestProbe> target;
  bool targetSetAtAwake = false;
};

class TestPopup : public engine::Component {
 public:
  void Deserialize(const Json& fields, PrefabContext& ctx) { ctx.Read(fields, "_title", title); }
  void Awake() override { ++awakeCount; }

  std::string title;
  int awakeCount = 0;
};

inline void RegisterTestComponents() {
  engine::ComponentRegistry::Register<TestProbe>("TestProbe");
  engine::ComponentRegistry::Register<TestBox>("TestBox");
  engine::ComponentRegistry::Register<TestPopup>("TestPopup");
  engine::Resources::SetRoot(FixtureRoot());
  Journal().clear();
}

}  // namespace content_test
