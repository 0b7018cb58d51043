// Builds each template in a headless world exactly as the game does, with readers that also keep
// the authored fields of the components whose settings are private (facing, colours, stops), then
// queries the board with the game's own physics: a box's arrow must meet a lane, and no set of
// boxes may stand in each other's way for ever.
#include "tools/level_validator/LevelValidator.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/anim/AnimComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Instantiate.h"
#include "engine/content/JsonText.h"
#include "engine/content/Prefab.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprites.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/UIComponents.h"
#include "game/app/GameComponents.h"
#include "game/core/ColliderListener.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Configs/Layers.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/ConveyorBelt.h"
#include "game/gameplay/Dragon.h"
#include "game/gameplay/DragonLengthChecker.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/DragonTail.h"
#include "game/gameplay/FreezeBox.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PathFinder.h"
#include "game/gameplay/Princess.h"
#include "game/gameplay/PrincessBuff.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/TargetDetection.h"
#include "game/gameplay/Tunnel.h"
#include "game/ui/HudSafeArea.h"

namespace {

using engine::Json;

// Colours run from 0 to 7. A box may also hold -1, which means it draws its colour (see
// CheckColours).
constexpr int kColorCount = 8;
// In world units. The screen is about 7.6 wide and 13.5 high, so a cast from a box on it crosses
// the whole board in any direction.
constexpr float kArrowReach = 200.f;
// The world camera at 720x1280 (orthographic size 6.7407 at y -0.0556), less a margin for the
// actor's own size.
constexpr float kHalfWidth = 3.79f - 0.3f;
// 6.7407 - 0.0556 is about 6.69 and -6.7407 - 0.0556 about -6.80. With the margin taken off, an
// actor's centre may stand between y -6.50 and 6.39, and at most 3.49 to either side of x 0.
constexpr float kTop = 6.69f - 0.3f;
constexpr float kBottom = -6.80f + 0.3f;
// A dragon node's reach around the path (its drawn radius and a little air).
constexpr float kNodeRadius = 0.22f;
// A path passing within this of a princess stop, farther than kCrossingArc along the path from
// it, runs through where she stands.
constexpr float kCrossingDistance = 0.45f;
// Has to stay larger than kCrossingDistance: the stretch of path right beside a stop is within
// that distance anyway, and would otherwise count as the path coming back.
constexpr float kCrossingArc = 1.5f;

// Authored fields of the components built from the template under validation, as the builder
// handed them to Deserialize (overrides applied).
std::map<const engine::Component*, Json>& Captured() {
  // One map for the whole process, keyed by address. An address may be used again once its
  // component is destroyed, and the instances FieldProbe builds leave entries too, so Validate
  // empties the map before each build.
  static std::map<const engine::Component*, Json> fields;
  return fields;
}

// Registers a component so that its fields are copied into Captured() before its own Deserialize
// runs. The component is set up as usual; the copy serves the checks that need values the class
// does not expose.
template <typename T>
void RegisterCapturing(const char* typeName) {
  engine::ComponentRegistry::Register(
      typeName, [] { return std::make_unique<T>(); },
      [](engine::Component& component, const Json& fields, engine::PrefabContext& context) {
        Captured()[&component] = fields;
        static_cast<T&>(component).Deserialize(fields, context);
      });
}

// Only the five types registered through RegisterCapturing have fields that FieldsOf can return;
// for the others it gives an empty object. A check that needs the authored fields of another type
// must first move that type to RegisterCapturing.
void RegisterComponents() {
  Configs::InstallLayers();
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterAnimComponents();
  engine::RegisterUIComponents();
  RegisterGameComponents();
  engine::ComponentRegistry::Register<CannonSlot>("CannonSlot");
  engine::ComponentRegistry::Register<ColliderListener>("ColliderListener");
  engine::ComponentRegistry::Register<DragonLengthChecker>("DragonLengthChecker");
  engine::ComponentRegistry::Register<DragonNode>("DragonNode");
  engine::ComponentRegistry::Register<DragonTail>("DragonTail");
  engine::ComponentRegistry::Register<FreezeBox>("FreezeBox");
  engine::ComponentRegistry::Register<PathFinder>("PathFinder");
  engine::ComponentRegistry::Register<PrincessBuff>("PrincessBuff");
  engine::ComponentRegistry::Register<Projectile>("Projectile");
  engine::ComponentRegistry::Register<TargetDetection>("TargetDetection");
  engine::ComponentRegistry::Register<ConveyorBelt>("ConveyorBelt");
  RegisterCapturing<AmmoBox>("AmmoBox");
  RegisterCapturing<Dragon>("Dragon");
  RegisterCapturing<LevelController>("LevelController");
  RegisterCapturing<Princess>("Princess");
  RegisterCapturing<Tunnel>("Tunnel");
  // This function runs on each ValidateLevels call, so the test keeps the handler from being
  // registered a second time.
  if (!engine::AuthoredCalls::Has("AmmoBox.OnClick"))
    engine::AuthoredCalls::Register<AmmoBox>("AmmoBox.OnClick", &AmmoBox::OnClick);
}

// Gives a shared empty object for a component that was not captured, null included, so callers can
// go straight on to value() or find(). The reference into the map holds only until Captured() is
// cleared.
const Json& FieldsOf(const engine::Component* component) {
  static const Json none = Json::object();
  auto it = Captured().find(component);
  return it == Captured().end() ? none : it->second;
}

// The integer at fields[key], or `fallback` when absent; none when present but not an int.
std::optional<int> IntField(const Json& fields, const char* key, int fallback) {
  // Callers can tell "left out" from "wrong kind": the first gives the fallback, the second no
  // value at all.
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (!engine::FitsInteger<int>(*it)) return std::nullopt;
  return it->get<int>();
}

// A direction may be written as a name or as an index into DIRECTION_NAMES. A missing field means
// UP; anything unreadable becomes -1, which CheckArrow reports once GetDirection yields a zero
// vector for it.
Configs::DIRECTION DirectionOf(const Json& fields) {
  constexpr auto& names = Configs::DIRECTION_NAMES;
  constexpr int count = static_cast<int>(names.size());
  auto it = fields.find("_direction");
  if (it == fields.end()) return Configs::DIRECTION::UP;
  if (it->is_number()) {
    // A number that is no int turns into -1 here, and so does an index below 0 or past the last
    // name.
    const auto value = IntField(fields, "_direction", -1).value_or(-1);
    return static_cast<Configs::DIRECTION>(value >= 0 && value < count ? value : -1);
  }
  // Names must match exactly, case included. A value that is neither number nor text matches
  // nothing and falls through to -1.
  for (int i = 0; i < count; ++i)
    if (it->is_string() && it->get<std::string>() == names[i]) return static_cast<Configs::DIRECTION>(i);
  return static_cast<Configs::DIRECTION>(-1);
}

engine::Vector2 Planar(engine::Vector3 v) { return {v.x, v.y}; }

// Tests a single point; the actor's size is covered only by the margin inside the constants. The x
// test is symmetric because the screen is centred on x 0, while the y limits differ.
bool OnScreen(engine::Vector3 p) { return std::abs(p.x) <= kHalfWidth && p.y <= kTop && p.y >= kBottom; }

// Reads the digits and ignores what follows, so the variant "Level_25a" gives 25 and is checked
// against the item and section tables of level 25. MainLevelNumber, by contrast, gives 0 for it.
int LevelNumberOf(const std::string& key) {
  if (key.rfind("Level_", 0) != 0) return 0;
  int number = 0;
  // The bound stops the loop long before an int could overflow: at most 99999 is multiplied once
  // more, which gives 999999.
  for (std::size_t i = 6; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])) && number < 100000; ++i)
    number = number * 10 + (key[i] - '0');
  return number;
}

// A document of the assets under validation, read as any outside file is (a size cap, the nesting
// limit); null when it cannot be read as JSON.
Json ReadDocument(const std::filesystem::path& path) {
  // A file that cannot be read and text that cannot be parsed both end as null, and the error text
  // is not passed on. Callers therefore test for an object before they look inside.
  std::string error;
  const std::optional<std::string> text = engine::OutsideFile::Read(path, error);
  if (!text) return Json();
  std::optional<Json> doc = engine::JsonText::Parse(*text, &error);
  return doc ? std::move(*doc) : Json();
}

// The served remote document's level tables (items and sections), as levels read them.
class LevelTables {
 public:
  explicit LevelTables(const std::filesystem::path& assetsDir) {
    // The tables are JSON text held in string members of this document, hence the second parse in
    // Embedded. Without the document all three stay empty objects, Points finds nothing and
    // CheckItems has nothing to compare.
    const Json served = ReadDocument(assetsDir / "server" / "remote_config.json");
    if (!served.is_object()) return;
    _items = Embedded(served, "DataBuffLevel");
    _custom = Embedded(served, "custom_level_config");
    _global = Embedded(served, "global_level_config");
  }

  // Points of the first item entry of `level`.
  std::vector<int> Points(int level) const {
    std::vector<int> points;
    for (const Json& entry : _items.value("BuffDaragon", Json::array())) {
      if (!entry.is_object() || entry.value("Level", -1) != level) continue;
      for (const Json& item : entry.value("DataBuff", Json::array()))
        if (item.is_object() && engine::FitsInteger<int>(item.value("Point", Json())))
          points.push_back(item["Point"].get<int>());
      // Stops at the first entry for the level even when it held no usable point; later entries
      // for the same level are not read.
      break;
    }
    return points;
  }

  // The shortest sectionLength the level's sections use (custom entry first, else the last global
  // entry at most `difficulty`); 30, the default section's, when none applies.
  int ShortestSection(int level, int difficulty) const {
    // A named value, because the references below bind to it and `sections` may point at it until
    // the end of the function.
    const Json none = Json::array();
    const Json& custom = _custom.contains("data") ? _custom["data"] : none;
    const Json& global = _global.contains("data") ? _global["data"] : none;
    // Stays null only while no custom entry matches, and only then is the global list searched,
    // from the back. With global entries at levels 1, 5 and 9 and difficulty 6, the walk passes 9
    // and takes 5. An entry without a level counts as 1 << 30, out of reach of ordinary
    // difficulties.
    const Json* sections = nullptr;
    for (const Json& entry : custom)
      if (entry.is_object() && entry.value("level", -1) == level) {
        // A custom entry without sections still settles the matter: `none` is not null, so the
        // global list is skipped and the result is 30.
        sections = entry.contains("sections") ? &entry["sections"] : &none;
        break;
      }
    if (!sections)
      for (auto it = global.rbegin(); it != global.rend() && !sections; ++it)
        if (it->is_object() && it->value("level", 1 << 30) <= difficulty && it->contains("sections"))
          sections = &(*it)["sections"];
    // 0 stands for "no section seen yet". Lengths 40 and 25 take it from 0 to 40 and then to 25.
    int shortest = 0;
    if (sections && sections->is_array())
      for (const Json& section : *sections)
        if (section.is_object()) {
          const int length = section.value("sectionLength", 30);
          shortest = shortest == 0 ? length : std::min(shortest, length);
        }
    return shortest > 0 ? shortest : 30;
  }

 private:
  // Returns an object in every case, so the value() and contains() calls above never meet another
  // kind of value, which would make value() throw.
  static Json Embedded(const Json& served, const char* key) {
    auto it = served.find(key);
    if (it == served.end() || !it->is_string()) return Json::object();
    Json doc = Json::parse(it->get<std::string>(), nullptr, false);
    return doc.is_object() ? doc : Json::object();
  }
  Json _items = Json::object();
  Json _custom = Json::object();
  Json _global = Json::object();
};

// The HUD's safe area in world units on the level's board: the rectangles of
// data/HudSafeArea.json (reference-canvas pixels) brought through the GAMEPLAY scene's world camera
// at the reference canvas, whose aspect the camera is fitted to.
class HudArea {
 public:
  // World units with y upwards, so `top` is the larger y although the source rectangles count
  // downwards.
  struct Rect {
    std::string name;
    float left = 0, right = 0, bottom = 0, top = 0;
  };

  explicit HudArea(const std::filesystem::path& assetsDir) {
    constexpr float width = HudSafeArea::kCanvasWidth, height = HudSafeArea::kCanvasHeight;
    const auto camera = WorldCamera(assetsDir / "scenes" / "GAMEPLAY.json");
    if (!camera) return;
    const auto [cx, cy, size] = *camera;
    // The canvas height spans twice the orthographic size. With size 5 and a canvas 1000 high, a
    // pixel is 0.01 units, and a rectangle at y 100 with height 200 runs from cy + 4 down to cy +
    // 2. Its upper edge comes from y alone, its lower edge from y plus height.
    const float perPixel = 2.f * size / height;
    _halfWidth = width / 2.f * perPixel;
    _bottom = cy - size;
    _top = cy + size;
    for (const HudRect& r : HudSafeArea::Load((assetsDir / "data" / "HudSafeArea.json").string()))
      _rects.push_back({r.name, cx + (r.x - width / 2.f) * perPixel, cx + (r.x + r.width - width / 2.f) * perPixel,
                        cy + (height / 2.f - r.y - r.height) * perPixel, cy + (height / 2.f - r.y) * perPixel});
    // Reached only when the scene yielded a camera; otherwise Loaded() stays false and
    // CheckClearOfHud returns at once.
    _loaded = true;
  }

  bool Loaded() const { return _loaded; }
  // Unlike the free OnScreen function, this uses the camera read from the scene and takes off no
  // margin.
  bool OnScreen(engine::Vector2 p) const { return std::abs(p.x) <= _halfWidth && p.y >= _bottom && p.y <= _top; }

  // The first HUD rectangle that a box of half extents `half` around `centre` reaches into.
  const Rect* Under(engine::Vector2 centre, engine::Vector2 half) const {
    // The comparisons are strict, so a box that merely touches an edge is clear of it. The pointer
    // returned leads into `_rects` and lives as long as this object.
    for (const Rect& r : _rects)
      if (centre.x + half.x > r.left && centre.x - half.x < r.right && centre.y + half.y > r.bottom &&
          centre.y - half.y < r.top)
        return &r;
    return nullptr;
  }

 private:
  // x, y and orthographic size of the scene's main camera.
  static std::optional<std::tuple<float, float, float>> WorldCamera(const std::filesystem::path& scene) {
    const Json doc = ReadDocument(scene);
    std::optional<std::tuple<float, float, float>> found;
    // A std::function, because the lambda calls itself for child nodes. The walk goes depth first
    // and does nothing more once `found` is set.
    std::function<void(const Json&)> walk = [&](const Json& node) {
      if (found || !node.is_object()) return;
      if (node.value("tag", "") == "MainCamera") {
        const Json position = node.value("transform", Json::object()).value("position", Json::array({0, 0, 0}));
        for (const Json& c : node.value("components", Json::array()))
          if (c.is_object() && c.value("type", "") == "Camera" && position.is_array() && position.size() >= 2 &&
              position[0].is_number() && position[1].is_number()) {
            // A camera without this field counts as size 5. One whose size is zero, negative or no
            // number is passed over and the walk continues, so perPixel is always above zero.
            const Json size = c.value("fields", Json::object()).value("orthographicSize", Json(5.f));
            if (size.is_number() && size.get<float>() > 0.f)
              found = std::make_tuple(position[0].get<float>(), position[1].get<float>(), size.get<float>());
          }
      }
      // The scene keeps its top objects under "roots" and each object the ones below it under
      // "children"; one loop serves both.
      for (const char* key : {"roots", "children"})
        if (auto it = node.find(key); it != node.end() && it->is_array())
          for (const Json& child : *it) walk(child);
    };
    walk(doc);
    return found;
  }

  bool _loaded = false;
  float _halfWidth = 0, _bottom = 0, _top = 0;
  std::vector<Rect> _rects;
};

// One template, built and inspected; problems are appended to `report`.
class TemplateCheck {
 public:
  TemplateCheck(engine::GameObject& root, LevelValidator::Report& report, const LevelTables& tables, const HudArea& hud)
      : _root(root), _report(report), _tables(tables), _hud(hud) {}

  // The order matters: CheckDragons fills `_dragons`, CollectBoxes the box and tunnel lists, and
  // CheckArrows the lanes that CheckBottomLaneUsed looks through. A new check has to come after
  // the step whose list it reads. IndexIds must have run before all of them, or no "@id" field
  // resolves.
  void Run() {
    _level = _root.GetComponent<LevelController>();
    if (!_level) return Problem("the root has no LevelController");
    CheckDragons();
    CheckTargetBox();
    CheckSlots();
    CollectBoxes();
    CheckColours();
    CheckArrows();
    CheckBottomLaneUsed();
    CheckBlockingCycles();
    CheckBoxesFacingTunnels();
    CheckPrincess();
    CheckTutorial();
    CheckIce();
    CheckPaths();
    CheckBoxesOffLanes();
    CheckOverlappingBoxes();
    CheckStackedSlots();
    CheckItems();
    CheckClearOfHud();
    CheckPrincessOffCrossings();
  }

 private:
  // The problem text goes through fmt's checked format string, so a placeholder that does not suit
  // its argument fails at compile time.
  template <typename... Args>
  void Problem(fmt::format_string<Args...> format, Args&&... args) {
    _report.problems.push_back(fmt::format(format, std::forward<Args>(args)...));
  }

  void CheckDragons() {
    // Only direct children of the root are looked at; a dragon nested deeper is not collected.
    for (const auto& child : _root.Children())
      if (Dragon* dragon = child->GetComponent<Dragon>()) _dragons.push_back(dragon);
    if (_dragons.empty()) Problem("no dragon: the root has no child carrying a Dragon");
    for (Dragon* dragon : _dragons) {
      // A path of length 0 counts as none. The dragon stays in the list all the same, so every
      // later check that uses a path tests it for null again.
      const auto path = dragon->Path();
      if (!path || path->CalculateLength() <= 0.f) Problem("dragon {} has no path", dragon->gameObject()->Name());
    }
  }

  // Ice counts dispatches down to its break at 0: a count that starts at 0 or below never breaks
  // and locks its box for the whole level.
  void CheckIce() {
    for (FreezeBox* ice : _root.GetComponentsInChildren<FreezeBox>(true))
      if (ice->TurnCount() < 1)
        Problem("ice {} has count {}: it would never break", ice->gameObject()->Name(), ice->TurnCount());
  }

  // A missing field, text without "@", an unknown id and an object without the component all lead
  // to the same problem.
  void CheckTargetBox() {
    const Json& fields = FieldsOf(_level);
    engine::GameObject* container = FindById(fields, "_cannonContainer");
    if (!container || !container->GetComponent<TargetDetection>())
      Problem("no target box: _cannonContainer carries no TargetDetection");
  }

  void CheckSlots() {
    const auto slots = SlotsFromScene();
    int open = 0;
    // SlotsFromScene has already dropped references that resolve to no slot, so a list made up of
    // wrong ids ends as "no cannon slot" below.
    for (const auto& ref : slots) {
      CannonSlot* slot = ref.Get();
      if (!slot) continue;
      if (!slot->IsLocked()) ++open;
      if (!OnScreen(slot->transform()->Position()))
        Problem("slot {} stands outside the portrait screen", slot->gameObject()->Name());
    }
    if (slots.empty()) Problem("no cannon slot in _cannonSlots");
    // Asks for a non-empty list first, so a level without slots gets one problem instead of two.
    if (!slots.empty() && open == 0) Problem("every cannon slot is locked");
  }

  // Keeps the authored order and any repeats. CheckStackedSlots depends on that to notice a slot
  // that is listed twice.
  std::vector<engine::Ref<CannonSlot>> SlotsFromScene() const {
    std::vector<engine::Ref<CannonSlot>> slots;
    for (const auto& ref : FieldsOf(_level).value("_cannonSlots", Json::array())) {
      if (!ref.is_string()) continue;
      if (engine::GameObject* go = FindId(ref.get<std::string>()))
        if (CannonSlot* slot = go->GetComponent<CannonSlot>()) slots.emplace_back(slot);
    }
    return slots;
  }

  // Sorts the container's direct children into boxes on the board, tunnels with the boxes they
  // hold, and boxes on belts. The split decides what is checked: only board boxes take part in the
  // blocking and overlap checks, board and belt boxes have their arrows followed, and AllBoxes
  // joins the three lists for colours and ammo. Without a container the lists stay empty and the
  // later loops over them do nothing.
  void CollectBoxes() {
    engine::GameObject* container = FindById(FieldsOf(_level), "_boxContainer");
    if (!container) return Problem("no _boxContainer");
    for (const auto& child : container->Children()) {
      if (AmmoBox* box = child->GetComponent<AmmoBox>()) {
        _boardBoxes.push_back(box);
      } else if (Tunnel* tunnel = child->GetComponent<Tunnel>()) {
        _tunnels.push_back(tunnel);
        for (const auto& ref : tunnel->ListBox())
          if (ref) _otherBoxes.push_back(ref.Get());
      } else if (ConveyorBelt* belt = child->GetComponent<ConveyorBelt>()) {
        for (const auto& ref : belt->ListBox())
          if (ref) _beltBoxes.push_back(ref.Get());
      }
    }
    if (_boardBoxes.empty() && _otherBoxes.empty() && _beltBoxes.empty()) Problem("no ammo box");
    for (AmmoBox* box : _boardBoxes)
      if (!OnScreen(box->transform()->Position()))
        Problem("box {} stands outside the portrait screen", box->gameObject()->Name());
  }

  void CheckColours() {
    // Set as soon as one box has a negative colour. A box at -2 is reported and also counts as
    // drawing, while 8 is reported only.
    bool drawsColours = false;
    for (AmmoBox* box : AllBoxes()) {
      const int fixed = box->FixedColor();
      if (fixed < -1 || fixed >= kColorCount)
        Problem("box {}: _fixedColor {} is out of range", box->gameObject()->Name(), fixed);
      drawsColours = drawsColours || fixed < 0;
    }
    // Entries are checked even when no box draws a colour; an empty list is a problem only when
    // one does.
    const Json variation = FieldsOf(_level).value("_colorVariation", Json::array());
    if (!variation.is_array()) return Problem("_colorVariation is not an array");
    for (const auto& entry : variation)
      if (!engine::FitsInteger<int>(entry) || entry.get<int>() < 0 || entry.get<int>() >= kColorCount)
        Problem("_colorVariation entry {} is out of range", entry.dump());
    if (drawsColours && variation.empty()) Problem("boxes draw their colour but _colorVariation is empty");
  }

  void CheckArrows() {
    for (AmmoBox* box : _boardBoxes)
      CheckArrow(box->gameObject()->Name(), box->transform()->Position(), DirectionOf(FieldsOf(box)));
    for (AmmoBox* box : _beltBoxes)
      CheckArrow(box->gameObject()->Name(), box->transform()->Position(), DirectionOf(FieldsOf(box)));
    // For a tunnel its own arrow is followed; the boxes it holds are not tested one by one.
    for (Tunnel* tunnel : _tunnels)
      CheckArrow(tunnel->gameObject()->Name(), tunnel->transform()->Position(), DirectionOf(FieldsOf(tunnel)));
  }

  void CheckArrow(const std::string& name, engine::Vector3 from, Configs::DIRECTION direction) {
    const engine::Vector3 way = AmmoBox::GetDirection(direction);
    if (way.SqrMagnitude() == 0.f) return Problem("{}: unknown direction", name);
    // The mask leaves only path colliders, so boxes standing between this one and its lane do not
    // hide the lane. Whether they block the way is left to CheckBlockingCycles.
    const auto hit = engine::Physics2D::Raycast(Planar(from), Planar(way), kArrowReach,
                                                engine::Layers::GetMask({Configs::LAYER_PATH}));
    if (!hit.collider || !hit.collider->gameObject()->GetComponent<PathFinder>())
      return Problem("{}: its arrow meets no path collider", name);
    // Kept for CheckBottomLaneUsed. An arrow that fails above adds no lane, so its error can also
    // bring up the unused-lane problem.
    _lanesMet.push_back(hit.collider->transform());
  }

  // A bottom lane no arrow leads to only takes room from the board; on the level that introduces
  // it, the player would never see it used.
  void CheckBottomLaneUsed() {
    for (PathFinder* lane : _root.GetComponentsInChildren<PathFinder>(true)) {
      if (lane->gameObject()->Name() != "PathBottom") continue;
      // Compares by hierarchy, so a collider on an object below the lane counts as the lane being
      // met.
      const bool met = std::any_of(_lanesMet.begin(), _lanesMet.end(),
                                   [&](engine::Transform* t) { return t->IsChildOf(lane->transform()); });
      if (!met) Problem("lane PathBottom: no box's arrow leads to it");
    }
  }

  // Boxes on the board wait for the box their arrow points at; a cycle never clears.
  void CheckBlockingCycles() {
    // Every box has at most one blocker, so following the blockers either runs out or enters a
    // loop. With A behind B, B behind C and C behind B, the chain from A is A, B, C.
    std::map<AmmoBox*, AmmoBox*> blocker;
    for (AmmoBox* box : _boardBoxes) blocker[box] = FirstBoxAhead(box);
    std::set<AmmoBox*> reported;
    for (AmmoBox* start : _boardBoxes) {
      std::vector<AmmoBox*> chain;
      for (AmmoBox* at = start; at && std::find(chain.begin(), chain.end(), at) == chain.end(); at = blocker[at])
        chain.push_back(at);
      // Null when the chain ended at a box with a free way. Otherwise it is the box where the loop
      // closes: in the chain A, B, C it is B, and the names listed are B and C, without A, which
      // only waits behind them.
      AmmoBox* repeat = chain.empty() ? nullptr : blocker[chain.back()];
      // Each member of a loop leads to that same loop again when it is the start; the set keeps it
      // to one problem.
      if (!repeat || reported.contains(repeat)) continue;
      std::string names;
      for (auto it = std::find(chain.begin(), chain.end(), repeat); it != chain.end(); ++it) {
        reported.insert(*it);
        names += (names.empty() ? "" : ", ") + (*it)->gameObject()->Name();
      }
      Problem("boxes block each other for good: {}", names);
    }
  }

  // The collider that was hit need not sit on the box itself: its ColliderListener names the root
  // object that carries the AmmoBox. A hit without a listener, or with a root that is no box,
  // gives null and so counts as no blocker here.
  AmmoBox* FirstBoxAhead(AmmoBox* box) const {
    engine::GameObject* hit = FirstColliderAhead(box);
    const ColliderListener* listener = hit ? hit->GetComponent<ColliderListener>() : nullptr;
    engine::GameObject* root = listener ? listener->Root() : nullptr;
    return root ? root->GetComponent<AmmoBox>() : nullptr;
  }

  // Sweeps the box's own collider shape along its arrow instead of casting a ray, so a neighbour
  // that covers only part of the way is found too. Gives null when the way is free, the direction
  // is unknown or the box has no collider.
  engine::GameObject* FirstColliderAhead(AmmoBox* box) const {
    auto* collider = box->gameObject()->GetComponentInChildren<engine::BoxCollider2D>(true);
    const engine::Vector3 way = AmmoBox::GetDirection(DirectionOf(FieldsOf(box)));
    if (!collider || way.SqrMagnitude() == 0.f) return nullptr;
    // Turns the shape to face its way: up gives 0 degrees, left 90 and right -90.
    const float angle = std::atan2(-way.x, way.y) * engine::Mathf::Rad2Deg;
    // The sweep starts inside this collider and would meet it first. It has to be switched on
    // again before any return, because the sweeps of the other boxes and the later overlap checks
    // need to find this box.
    collider->SetEnabled(false);
    const auto hit =
        engine::Physics2D::BoxCast(Planar(box->transform()->Position()), collider->Size(), angle, Planar(way),
                                   kArrowReach, engine::Layers::GetMask({Configs::LAYER_BOX}));
    collider->SetEnabled(true);
    return hit.collider ? hit.collider->gameObject() : nullptr;
  }

  // A tunnel stays where it is: a box whose arrow runs into one never leaves.
  void CheckBoxesFacingTunnels() {
    // Looks at the first collider only. When another box stands in between, this box is not
    // reported, but that other box is if it points at the tunnel itself.
    for (AmmoBox* box : _boardBoxes)
      if (engine::GameObject* ahead = FirstColliderAhead(box); ahead && ahead->GetComponent<Tunnel>())
        Problem("box {} points into {}: it can never leave", box->gameObject()->Name(), ahead->Name());
  }

  void CheckPrincess() {
    Princess* princess = _root.GetComponentInChildren<Princess>(true);
    if (!princess) return Problem("no princess");
    const Json stops = FieldsOf(princess).value("_pathPoints", Json::array());
    if (!stops.is_array()) return Problem("princess _pathPoints is not an array");
    for (const auto& stop : stops)
      if (!stop.is_number() || stop.get<float>() < 0.f || stop.get<float>() > 1.f)
        Problem("princess stop {} is outside 0..1", stop.dump());
    // Stops are progress values along a dragon's path and are placed on it only when there is
    // exactly one dragon. With any other number her own position is tested, and the stops have had
    // just the range check above.
    if (_dragons.size() != 1) {
      if (!OnScreen(princess->transform()->Position())) Problem("the princess stands outside the portrait screen");
      return;
    }
    if (stops.empty()) return Problem("a single-dragon level needs princess stops (_pathPoints)");
    const auto path = _dragons.front()->Path();
    for (const auto& stop : stops)
      if (stop.is_number() && path && !OnScreen(path->EvaluatePosition(stop.get<float>())))
        Problem("princess stop {} lies outside the portrait screen", stop.dump());
  }

  void CheckTutorial() {
    // A missing field counts as -1, no tutorial, and passes; only a field that is present but no
    // integer gives no value.
    const std::optional<int> phase = IntField(FieldsOf(_level), "_tutorialPhase", -1);
    if (!phase) return Problem("_tutorialPhase is not an integer");
    if (*phase < -1 || *phase > 1)
      return Problem("_tutorialPhase {} is out of range (-1 none, 0 tap guide, 1 slip)", *phase);
    if (*phase == 1 && _level->GetTutorialBoxes().empty()) Problem("tutorial phase 1 needs a tutorial box");
  }

  // A dragon may enter from beyond the screen's edge, but once on screen its path stays there: a
  // stretch off screen hides the head from the player while it still moves on the princess.
  void CheckPaths() {
    for (Dragon* dragon : _dragons) {
      const auto path = dragon->Path();
      if (!path) continue;
      // Samples the path about every 0.05 units, and in at least 200 steps: a path 30 long gets
      // about 600, a path 5 long gets 200 instead of 100. The loop includes both ends.
      const int steps = std::max(200, static_cast<int>(path->CalculateLength() / 0.05f));
      bool entered = false;
      for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const engine::Vector3 at = path->EvaluatePosition(t);
        const bool on = OnScreen(at);
        if (on) entered = true;
        // Points before the first one on screen are ignored. After that, the first point outside
        // is reported and ends the loop, so a dragon gets at most one such problem.
        if (entered && !on) {
          Problem("dragon {}: _path leaves the screen at progress {:.2f} ({:.2f}, {:.2f})",
                  dragon->gameObject()->Name(), t, at.x, at.y);
          break;
        }
      }
      if (!entered) Problem("dragon {}: _path never comes on screen", dragon->gameObject()->Name());
    }
  }

  // Picks the collider by layer, since an object can carry box colliders on several layers and
  // only one gives the size wanted. The result may be null; callers then skip the object or take a
  // size of 1 by 1.
  static engine::BoxCollider2D* BoxColliderOf(const engine::GameObject& object, const char* layer) {
    for (auto* c : object.GetComponentsInChildren<engine::BoxCollider2D>(true))
      if (c->gameObject()->Layer() == engine::Layers::NameToLayer(layer)) return c;
    return nullptr;
  }

  // A box standing on the road or a lane is run over by the boxes driving there, and its own arrow
  // starts inside the lane it should reach.
  void CheckBoxesOffLanes() {
    std::vector<engine::GameObject*> standing;
    for (AmmoBox* box : _boardBoxes) standing.push_back(box->gameObject());
    for (Tunnel* tunnel : _tunnels) standing.push_back(tunnel->gameObject());
    for (engine::GameObject* object : standing) {
      engine::BoxCollider2D* collider = BoxColliderOf(*object, Configs::LAYER_BOX);
      const engine::Vector2 size = collider ? collider->Size() : engine::Vector2{1.f, 1.f};
      // The size is cut to nine tenths so that a box may touch the edge of a lane: one 1 wide is
      // tested as 0.9, which leaves 0.05 free on each side. Each lane collider found gives its own
      // problem.
      for (engine::Collider2D* lane :
           engine::Physics2D::OverlapBoxAll(Planar(object->transform()->Position()), size * 0.9f, 0.f,
                                            engine::Layers::GetMask({Configs::LAYER_PATH})))
        Problem("{} stands on the lane {}", object->Name(), lane->gameObject()->Name());
    }
  }

  void CheckOverlappingBoxes() {
    for (std::size_t i = 0; i < _boardBoxes.size(); ++i) {
      engine::BoxCollider2D* a = BoxColliderOf(*_boardBoxes[i]->gameObject(), Configs::LAYER_BOX);
      if (!a) continue;
      const engine::Vector3 pa = _boardBoxes[i]->transform()->Position();
      // Starts after `i`, so each pair is compared once and no box with itself. Two boxes overlap
      // only when they are too close on both axes: at size 1 each, centres 0.96 apart on either
      // axis pass, while less than 0.95 on both is reported.
      for (std::size_t j = i + 1; j < _boardBoxes.size(); ++j) {
        engine::BoxCollider2D* b = BoxColliderOf(*_boardBoxes[j]->gameObject(), Configs::LAYER_BOX);
        if (!b) continue;
        const engine::Vector3 pb = _boardBoxes[j]->transform()->Position();
        // A hair of contact is a tight row, not an overlap.
        if (std::abs(pa.x - pb.x) < (a->Size().x + b->Size().x) / 2.f - 0.05f &&
            std::abs(pa.y - pb.y) < (a->Size().y + b->Size().y) / 2.f - 0.05f)
          Problem("boxes {} and {} overlap", _boardBoxes[i]->gameObject()->Name(),
                  _boardBoxes[j]->gameObject()->Name());
      }
    }
  }

  void CheckStackedSlots() {
    const auto slots = SlotsFromScene();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      for (std::size_t j = i + 1; j < slots.size(); ++j) {
        const CannonSlot* a = slots[i].Get();
        const CannonSlot* b = slots[j].Get();
        if (!a || !b) continue;
        // The first slot's width serves for both slots and both axes.
        const engine::BoxCollider2D* collider = BoxColliderOf(*a->gameObject(), Configs::LAYER_CANNON_SLOT);
        const float width = collider ? collider->Size().x : 1.f;
        const engine::Vector3 d = a->transform()->Position() - b->transform()->Position();
        // `a == b` catches one slot listed twice. Otherwise, at width 1, two slots clash when
        // their centres are less than 0.9 apart on both axes.
        if (a == b || (std::abs(d.x) < width * 0.9f && std::abs(d.y) < width * 0.9f))
          Problem("_cannonSlots: {} and {} stand on one spot", a->gameObject()->Name(), b->gameObject()->Name());
      }
    }
  }

  // An item rides the node with its running number in each dragon; a number beyond the nodes the
  // smallest share of this level can hold is never spawned.
  void CheckItems() {
    const int level = LevelNumberOf(_report.key);
    const std::vector<int> points = _tables.Points(level);
    if (points.empty()) return;
    // The ammo of all boxes, those in tunnels and on belts included, is taken as the number of
    // nodes the dragons share.
    int shots = 0;
    for (AmmoBox* box : AllBoxes()) shots += box->AmmoCapacity();
    const int dragons = std::max<int>(1, static_cast<int>(_dragons.size()));
    // The shortest section gives the most sections and with them the lowest count per dragon, so
    // the limit stays on the strict side. A `_difficulty` that is no integer counts as 0 here.
    const int sectionLength =
        std::max(1, _tables.ShortestSection(level, IntField(FieldsOf(_level), "_difficulty", 0).value_or(0)));
    // Each section is dealt in turn from the first dragon: the last one may get one node fewer
    // than its share in every section.
    const int sections = 1 + shots / sectionLength;
    // With 90 shots, two dragons and sections of 30 there are 1 + 3 = 4 sections, so the last
    // dragon may fall 4 nodes short: (90 - 4) / 2 = 43. Point 43 passes and 44 is reported. A
    // single dragon gets all 90.
    const int fewest = dragons == 1 ? shots : (shots - sections * (dragons - 1)) / dragons;
    for (int point : points) {
      if (point < 1 || point > fewest)
        Problem("DataBuffLevel: item Point {} of level {} is beyond the {} nodes a dragon gets here", point, level,
                fewest);
    }
  }

  // What the player must see and touch stays clear of the HUD: the dragons wherever they are on
  // screen, the boxes, the lanes and the slots.
  void CheckClearOfHud() {
    if (!_hud.Loaded()) return;
    for (Dragon* dragon : _dragons) {
      const auto path = dragon->Path();
      if (!path) continue;
      const int steps = std::max(200, static_cast<int>(path->CalculateLength() / 0.05f));
      // Holds the rectangles already named for this dragon: a path that runs under one for many
      // samples gives one problem, while a second rectangle is still reported.
      std::set<std::string> reported;
      for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const engine::Vector2 at = Planar(path->EvaluatePosition(t));
        // Nothing is drawn for the player out there, so the stretch before the dragon enters is
        // not held against the HUD.
        if (!_hud.OnScreen(at)) continue;
        if (const HudArea::Rect* r = _hud.Under(at, {kNodeRadius, kNodeRadius}); r && reported.insert(r->name).second)
          Problem("dragon {}: _path runs under the HUD's {} at ({:.2f}, {:.2f})", dragon->gameObject()->Name(), r->name,
                  at.x, at.y);
      }
    }
    auto actor = [&](engine::GameObject& object, const char* layer, const char* what) {
      engine::BoxCollider2D* collider = BoxColliderOf(object, layer);
      const engine::Vector2 half = (collider ? collider->Size() : engine::Vector2{1.f, 1.f}) * 0.5f;
      // Measured from the collider's own object, which may be a child set off from the box or
      // slot. Without a collider on the layer it is the object's position with a size of 1 by 1.
      const engine::Vector3 at = collider ? collider->transform()->Position() : object.transform()->Position();
      if (const HudArea::Rect* r = _hud.Under(Planar(at), half))
        Problem("{} {} lies under the HUD's {}", what, object.Name(), r->name);
    };
    for (AmmoBox* box : _boardBoxes) actor(*box->gameObject(), Configs::LAYER_BOX, "box");
    for (AmmoBox* box : _beltBoxes) actor(*box->gameObject(), Configs::LAYER_BOX, "box");
    for (Tunnel* tunnel : _tunnels) actor(*tunnel->gameObject(), Configs::LAYER_BOX, "tunnel");
    for (const auto& ref : SlotsFromScene())
      if (CannonSlot* slot = ref.Get()) actor(*slot->gameObject(), Configs::LAYER_CANNON_SLOT, "slot");
    for (PathFinder* lane : _root.GetComponentsInChildren<PathFinder>(true))
      actor(*lane->gameObject(), Configs::LAYER_PATH, "lane");
  }

  // With one dragon the princess waits on its path: where the path comes round again to one of her
  // stops, the dragon reaches her long before its progress says so.
  void CheckPrincessOffCrossings() {
    Princess* princess = _root.GetComponentInChildren<Princess>(true);
    if (!princess || _dragons.size() != 1) return;
    const auto path = _dragons.front()->Path();
    if (!path) return;
    // A length of 0 is turned away next, as the steps and the distance along the path are both
    // derived from it.
    const float length = path->CalculateLength();
    if (length <= 0.f) return;
    const int steps = std::max(200, static_cast<int>(length / 0.05f));
    const Json stops = FieldsOf(princess).value("_pathPoints", Json::array());
    for (const Json& stop : stops) {
      if (!stop.is_number()) continue;
      const float s = stop.get<float>();
      const engine::Vector3 at = path->EvaluatePosition(s);
      for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Turns the difference in progress into a distance along the path. On a path 30 long with
        // a stop at 0.5, samples between 0.45 and 0.55 are skipped, since 1.5 / 30 is 0.05.
        if (std::abs(t - s) * length < kCrossingArc) continue;
        const engine::Vector3 p = path->EvaluatePosition(t);
        // The straight distance is what counts now: the sample is far away along the path, so
        // being this close means the path has come round again. The first such sample ends the
        // search for this stop.
        if ((Planar(p) - Planar(at)).Magnitude() < kCrossingDistance) {
          Problem("princess stop {}: the dragon's _path comes back past her at progress {:.2f}", stop.dump(), t);
          break;
        }
      }
    }
  }

  std::vector<AmmoBox*> AllBoxes() const {
    std::vector<AmmoBox*> all = _boardBoxes;
    all.insert(all.end(), _otherBoxes.begin(), _otherBoxes.end());
    all.insert(all.end(), _beltBoxes.begin(), _beltBoxes.end());
    return all;
  }

  // "@id" fields name ids the template file declares.
  engine::GameObject* FindById(const Json& fields, const char* key) const {
    // Null for a missing field or one that is no text, the same answer as for an unknown id, so
    // callers need a single test.
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string()) return nullptr;
    return FindId(it->get<std::string>());
  }

  engine::GameObject* FindId(const std::string& reference) const {
    if (reference.size() < 2 || reference[0] != '@') return nullptr;
    // Keeps what stands between "@" and the first slash: "@slot1/Body" gives "slot1", and the
    // object with that id is returned whatever follows the slash. Without a slash the count
    // becomes huge and substr stops at the end of the text.
    const std::string id = reference.substr(1, reference.find('/') - 1);
    auto found = _ids.find(id);
    return found == _ids.end() ? nullptr : found->second;
  }

 public:
  // Object ids as the template file declares them ("id" members, placements included).
  void IndexIds(const Json& node, engine::GameObject& object) {
    // Walks the template's JSON and the built objects side by side and pairs children by index, so
    // it relies on them being built in file order. When an id appears twice, the object visited
    // later keeps it.
    if (auto it = node.find("id"); it != node.end() && it->is_string()) _ids[it->get<std::string>()] = &object;
    const Json children = node.value("children", Json::array());
    // Both sizes are tested because the two sides may differ in their number of children; those
    // without a partner are not indexed.
    for (std::size_t i = 0; i < children.size() && i < object.Children().size(); ++i)
      IndexIds(children[i], *object.Children()[i]);
  }

 private:
  // The check owns none of what it refers to. The pointers in the lists and in `_ids` lead into
  // the tree below this root and are void once Validate destroys it.
  engine::GameObject& _root;
  LevelValidator::Report& _report;
  const LevelTables& _tables;
  const HudArea& _hud;
  LevelController* _level = nullptr;
  std::vector<Dragon*> _dragons;
  std::vector<AmmoBox*> _boardBoxes;
  // Boxes held by tunnels. They count for colours and ammo, but have no place on the board yet.
  std::vector<AmmoBox*> _otherBoxes;
  std::vector<AmmoBox*> _beltBoxes;
  std::vector<Tunnel*> _tunnels;
  std::vector<engine::Transform*> _lanesMet;
  std::map<std::string, engine::GameObject*> _ids;
};

// Whether a component reads a field: a probe instance is built with only that field, holding a
// value of a kind no reader takes (an object, then a text); a reader that reads it warns.
class FieldProbe {
 public:
  explicit FieldProbe(engine::TestHost& host) : _host(host) {}

  bool ComponentReads(const std::string& type, const std::string& field) {
    if (type == "Dragon" && Lenient(field)) return true;
    // The builder is called with null for the plain component and with a test value for the field;
    // Reads compares the warnings of the two.
    return Reads("component " + type, field, [&](const Json& value) {
      Json fields = Json::object();
      if (!value.is_null()) fields[field] = value;
      return Json{{"name", "probe"}, {"components", Json::array({Json{{"type", type}, {"fields", fields}}})}};
    });
  }

  // Same test through a placement's overrides, so a field counts as read when any reader that the
  // override reaches inside the prefab complains about it.
  bool PrefabReads(const std::string& prefab, const std::string& field) {
    if (Lenient(field) && PlacesDragon(prefab)) return true;
    return Reads("prefab " + prefab, field, [&](const Json& value) {
      Json placement = {{"prefab", prefab}};
      if (!value.is_null()) placement["overrides"] = Json{{field, value}};
      return Json{{"name", "probe"}, {"children", Json::array({placement})}};
    });
  }

 private:
  // The dragon's speed curve skips what it cannot read without a word, so no probe shows it.
  static bool Lenient(const std::string& field) { return field == "_curve"; }

  bool PlacesDragon(const std::string& prefab) {
    auto loaded = engine::Resources::LoadPrefab(prefab);
    // Builds a throwaway instance just to look for the component. A prefab that does not load or
    // build counts as placing no dragon.
    engine::GameObject* built = loaded ? engine::Instantiate(*loaded) : nullptr;
    const bool dragon = built && built->GetComponent<Dragon>();
    if (built) engine::Object::DestroyImmediate(built);
    return dragon;
  }

  template <typename Build>
  bool Reads(const std::string& what, const std::string& field, Build build) {
    // The answer depends only on the component type or prefab and the field, not on the template,
    // so it is kept for the whole run; the probe is shared by all templates.
    const auto key = std::make_pair(what, field);
    if (auto it = _known.find(key); it != _known.end()) return it->second;
    // A component built on its own may warn for reasons unrelated to the field, such as a
    // neighbour it lacks. Only warnings beyond this count show that the field was read.
    const std::size_t baseline = Warnings(build(Json()));
    bool reads = false;
    // Two kinds of value are tried because a reader that takes objects accepts the first in
    // silence, and one that takes text accepts the second. The second is built only when the first
    // raised nothing.
    for (const Json& value : {Json{{"\u0001probe", 0}}, Json("\u0001probe")})
      reads = reads || Warnings(build(value)) > baseline;
    return _known[key] = reads;
  }

  std::size_t Warnings(const Json& document) {
    // Counts by position in the host's log, and the entries stay there. Whoever collects log text
    // must therefore note the size of the log just before the work it cares about, as Validate
    // does.
    const std::size_t before = _host.Logs().size();
    if (auto prefab = engine::Prefab::FromJson(document, "probe"))
      if (engine::GameObject* built = engine::Instantiate(*prefab)) engine::Object::DestroyImmediate(built);
    std::size_t warnings = 0;
    for (std::size_t i = before; i < _host.Logs().size(); ++i)
      warnings += _host.Logs()[i].level != engine::LogLevel::Info;
    return warnings;
  }

  engine::TestHost& _host;
  std::map<std::pair<std::string, std::string>, bool> _known;
};

// Fields of the template's components and overrides of its placements that nothing reads: a
// misspelt field is silently the default otherwise.
void CheckUnknownFields(const Json& node, FieldProbe& probe, LevelValidator::Report& report) {
  const std::string where = node.value("name", node.value("id", std::string("?")));
  if (auto prefab = node.find("prefab"); prefab != node.end() && prefab->is_string()) {
    // Kept in a variable because items() only refers to its object; called on the temporary from
    // value(), the loop would run over a destroyed one. The same holds for `fields` below.
    const Json overrides = node.value("overrides", Json::object());
    for (const auto& [field, value] : overrides.items())
      if (!probe.PrefabReads(prefab->get<std::string>(), field))
        report.problems.push_back(
            fmt::format("{}: unknown field '{}' (nothing in {} reads it)", where, field, prefab->get<std::string>()));
  }
  const Json components = node.value("components", Json::array());
  for (const Json& component : components) {
    if (!component.is_object() || !component.value("type", Json()).is_string()) continue;
    const std::string type = component["type"].get<std::string>();
    const Json fields = component.value("fields", Json::object());
    for (const auto& [field, value] : fields.items())
      if (!probe.ComponentReads(type, field))
        report.problems.push_back(fmt::format("{}: unknown field '{}' of {}", where, field, type));
  }
  const Json children = node.value("children", Json::array());
  // Follows the children written in this template. What lies inside a placed prefab is not walked;
  // only the overrides given to it here are tested.
  for (const Json& child : children)
    if (child.is_object()) CheckUnknownFields(child, probe, report);
}

// Warnings and errors logged since `from`, each prefixed with `what`.
void AddLogs(const engine::TestHost& host, std::size_t from, const std::string& what, LevelValidator::Report& report) {
  for (std::size_t i = from; i < host.Logs().size(); ++i)
    if (host.Logs()[i].level != engine::LogLevel::Info) report.problems.push_back(what + host.Logs()[i].text);
}

// Loads and builds the template, inspects the built tree, destroys it, and then probes the field
// names. A template that does not load or builds nothing returns early with that problem, so the
// checks can count on a root.
LevelValidator::Report Validate(engine::TestHost& host, const std::string& key, const LevelTables& tables,
                                const HudArea& hud, FieldProbe& probe) {
  LevelValidator::Report report{key, {}};
  std::size_t logsBefore = host.Logs().size();
  auto prefab = engine::Resources::LoadPrefab("levels/" + key);
  if (!prefab) {
    // Joins the messages the loader logged, as in ": first; second", so that the report tells why
    // loading failed.
    std::string reason;
    for (std::size_t i = logsBefore; i < host.Logs().size(); ++i)
      if (host.Logs()[i].level != engine::LogLevel::Info)
        reason += (reason.empty() ? ": " : "; ") + host.Logs()[i].text;
    report.problems.push_back("the template does not load" + reason);
    return report;
  }
  Captured().clear();
  // Taken anew, so that what was logged while loading is not labelled as coming from the build.
  logsBefore = host.Logs().size();
  engine::GameObject* root = engine::Instantiate(*prefab);
  AddLogs(host, logsBefore, "while building: ", report);
  if (!root) {
    report.problems.push_back("the template builds nothing");
    return report;
  }
  TemplateCheck check(*root, report, tables, hud);
  // JSON access throws when a member has another type than the one asked for. That ends the
  // remaining checks of this template, but the problems found before it are already in `report`,
  // and the root is still destroyed below.
  try {
    check.IndexIds(prefab->Root(), *root);
    check.Run();
  } catch (const std::exception& error) {
    report.problems.push_back(std::string("a field could not be checked: ") + error.what());
  }
  // Has to happen before the next template is built, whose casts and overlap queries would
  // otherwise meet the colliders left over from this one.
  engine::Object::DestroyImmediate(root);
  Captured().clear();
  // Needs only the template's JSON. It comes after AddLogs because the probes fill the log with
  // warnings of their own, which do not belong in the report.
  CheckUnknownFields(prefab->Root(), probe, report);
  return report;
}

}  // namespace

namespace {

// The level number of a main template ("Level_07" -> 7); A/B variants ("Level_25a") and other keys
// give 0.
int MainLevelNumber(const std::string& key) {
  constexpr std::string_view prefix = "Level_";
  if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size()) return 0;
  int n = 0;
  // One character that is no digit rejects the key, so a variant never stands in for its main
  // level when neighbours are compared.
  for (char c : key.substr(prefix.size())) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Two levels in a row on the same dragon paths feel like one level played twice.
void CheckNeighbourPaths(const std::filesystem::path& assetsDir, std::vector<LevelValidator::Report>& reports) {
  // Holds pointers into `reports`, so that vector must not grow or shrink while this map is in
  // use.
  std::map<int, std::pair<Json, LevelValidator::Report*>> byLevel;
  for (LevelValidator::Report& report : reports) {
    const int level = MainLevelNumber(report.key);
    if (level == 0) continue;
    const Json doc = ReadDocument(assetsDir / "levels" / (report.key + ".json"));
    // Gives null for a missing member or a value that is no object, so the nested calls below
    // cannot fail on a template with an odd shape.
    const auto member = [](const Json& j, const char* name) {
      return j.is_object() && j.contains(name) ? j[name] : Json();
    };
    // One entry for each dragon placement, in file order. A dragon whose path is not overridden
    // adds a null.
    Json paths = Json::array();
    const Json children = member(doc, "children");
    for (const Json& child : children.is_array() ? children : Json::array())
      if (member(child, "prefab") == "prefabs/Dragon")
        paths.push_back(member(member(member(child, "overrides"), "_path"), "knots"));
    byLevel[level] = {paths, &report};
  }
  for (const auto& [level, entry] : byLevel) {
    // Compares with the number just below only: level 5 with level 4, and with nothing when 4 is
    // absent. The knots must be equal in value and order, and the later level gets the problem.
    // Levels without a dragon placement are left out, as two empty lists would be equal.
    auto before = byLevel.find(level - 1);
    if (before != byLevel.end() && !entry.first.empty() && entry.first == before->second.first)
      entry.second->problems.push_back(
          fmt::format("its dragon paths are those of the level before ({})", before->second.second->key));
  }
}

}  // namespace

// Returns one report per key, in the order given. The host, tables, HUD rectangles and probe are
// set up once and shared by all keys, so one template's objects and captured fields must be gone
// before the next is built.
std::vector<LevelValidator::Report> LevelValidator::ValidateLevels(const std::filesystem::path& assetsDir,
                                                                   const std::vector<std::string>& keys) {
  // The resource root is shared by the whole process, so the caller's value is put back at the
  // end.
  const std::filesystem::path previousRoot = engine::Resources::Root();
  std::vector<Report> reports;
  {
    // Declared first in this block and so destroyed last, after the probe that refers to it, and
    // before the root is put back.
    engine::TestHost host;
    // Must come before any template is looked up, since keys and prefabs are found below this
    // root.
    engine::Resources::SetRoot(assetsDir);
    RegisterComponents();
    engine::Sprites::LoadDirectory((assetsDir / "sprites").string());
    const LevelTables tables(assetsDir);
    const HudArea hud(assetsDir);
    FieldProbe probe(host);
    for (const std::string& key : keys) {
      // An unknown key still gets a report, so the result matches `keys` entry by entry.
      if (!engine::ContentLoader::HasKey(key)) {
        reports.push_back({key, {"no template with this key"}});
        continue;
      }
      reports.push_back(Validate(host, key, tables, hud, probe));
    }
  }
  engine::Resources::SetRoot(previousRoot);
  return reports;
}

std::vector<LevelValidator::Report> LevelValidator::ValidateCatalogue(const std::filesystem::path& assetsDir) {
  const std::filesystem::path previousRoot = engine::Resources::Root();
  // Set only while the keys are listed; ValidateLevels sets and restores the root again for its
  // own work.
  engine::Resources::SetRoot(assetsDir);
  std::vector<std::string> keys = engine::ContentLoader::Keys();
  engine::Resources::SetRoot(previousRoot);
  // Fixes the order of the reports whatever order the keys were listed in.
  std::sort(keys.begin(), keys.end());
  std::vector<Report> reports = ValidateLevels(assetsDir, keys);
  // Runs on the finished reports because it compares templates with each other. ValidateLevels
  // alone does not do this, as its list of keys may lack the neighbours.
  CheckNeighbourPaths(assetsDir, reports);
  return reports;
}
