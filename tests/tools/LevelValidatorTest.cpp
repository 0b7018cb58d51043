/*
 * Feeds LevelValidator the shipped levels and purposely edited copies of them, then looks for
 * expected fragments in the problem texts it reports. An edited level starts as a fresh parse of a
 * shipped file, is changed in place through the small navigation helpers, and is written as
 * Level_90 into a temporary catalogue whose other asset folders are links to the shipped ones.
 * Serve and Add put further files into that catalogue, so they have to run before the call that
 * validates it. Because the edits address nodes by name or id, renaming one in a shipped level
 * also affects the tests that look it up.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "tests/support/TempFolder.h"
#include "tools/level_validator/LevelValidator.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

TEST(LevelValidatorTest, EveryShippedLevelIsAccepted) {
  const auto reports = LevelValidator::ValidateCatalogue(DC_ASSETS_DIR);
  // The keys are gathered so that the test cannot pass on an empty catalogue: with no reports
  // there would be no problems to complain about either. ADD_FAILURE does not stop the test, so
  // one run lists the problems of all levels.
  std::vector<std::string> keys;
  for (const auto& report : reports) {
    keys.push_back(report.key);
    for (const auto& problem : report.problems) ADD_FAILURE() << report.key << ": " << problem;
  }
  for (const char* key : {"Level_01", "Level_02", "Level_03", "Level_04", "Level_05"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

// Parses the file anew on every call, so an edit made for one case cannot leak into the next. If
// the file cannot be opened, the text stays empty and the parse throws instead of handing back an
// empty level.
Json ShippedLevel(const std::string& key) {
  std::ifstream in(fs::path(DC_ASSETS_DIR) / "levels" / (key + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// Looks at direct children only and takes the first whose name or id matches, so deeper nodes are
// reached by nesting calls. The result refers into the given tree, which is what lets a case edit
// the level through it; adding or erasing siblings invalidates it. A name that is not there
// throws, so a renamed node fails the test instead of leaving the level unedited.
Json& ChildNamed(Json& node, const std::string& name) {
  for (Json& child : node["children"])
    if (child.value("name", "") == name || child.value("id", "") == name) return child;
  throw std::runtime_error("no child " + name);
}

// Relies on the controller being the first component of the level's root; another component put
// before it would receive the edits instead.
Json& Controller(Json& level) { return level["components"][0]["fields"]; }

// Depth-first search that starts with the node itself, for ids whose depth the caller does not
// want to spell out. It gives null when nothing matches, so an id dereferenced directly has to
// exist in the level.
Json* FindById(Json& node, const std::string& id) {
  if (node.value("id", "") == id) return &node;
  // Checked before indexing, because [] on a non-const object would add a null "children" entry to
  // each leaf visited.
  if (!node.contains("children")) return nullptr;
  for (Json& child : node["children"])
    if (Json* found = FindById(child, id)) return found;
  return nullptr;
}

// A catalogue holding one edited copy of a shipped level; every other folder is the shipped one.
class BrokenCatalogue {
 public:
  explicit BrokenCatalogue(const Json& level) : BrokenCatalogue(level.dump(2)) {}
  // Takes raw text so that a case can also write something that is not valid JSON; the Json
  // constructor above just serialises and delegates here.
  explicit BrokenCatalogue(const std::string& text) {
    // The levels folder is a real one, not a link, so the edited file stays out of the shipped
    // assets and the catalogue holds only the levels a test puts there.
    fs::create_directories(root_ / "levels");
    for (const char* dir : {"prefabs", "data", "anim", "sprites", "Resources", "scenes"})
      fs::create_directory_symlink(fs::path(DC_ASSETS_DIR) / dir, root_ / dir);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the validator reads it.
    std::ofstream(root_ / "levels" / "Level_90.json") << text;
  }
  // Creates the server folder on demand: the constructor makes none, so a catalogue has a
  // remote_config.json only after this call.
  void Serve(const Json& served) {
    fs::create_directories(root_ / "server");
    std::ofstream(root_ / "server" / "remote_config.json") << served.dump();
  }
  void Add(const std::string& key, const Json& level) {
    std::ofstream(root_ / "levels" / (key + ".json")) << level.dump();
  }
  // Validates Level_90 alone, whatever Add has put beside it. Without a report the list is empty,
  // which Mentions answers with false, so a case that expects a problem still fails.
  std::vector<std::string> Problems() const {
    const auto reports = LevelValidator::ValidateLevels(root_, {"Level_90"});
    return reports.empty() ? std::vector<std::string>{} : reports.front().problems;
  }
  std::vector<LevelValidator::Report> Catalogue() const { return LevelValidator::ValidateCatalogue(root_); }

 private:
  // Has to stay declared before root_: members are initialised in declaration order, and root_
  // takes its path from this one.
  testsupport::TempFolder rootFolder_{"dc_validator"};
  const fs::path root_ = rootFolder_.Path();
};

// A substring search, so a case needs to quote only the telling part of a message and not its full
// wording.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
  for (const auto& p : problems)
    if (p.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(LevelValidatorTest, TemplatesThatWouldBreakPlayAreRejected) {
  // One row is one rejection: the level to start from, the fragment to look for and the edit that
  // provokes it.
  struct Case {
    const char* base;
    const char* expected;
    std::function<void(Json&)> edit;
  };
  const std::vector<Case> cases = {
      {"Level_01", "no dragon",
       [](Json& l) {
         Json& children = l["children"];
         // Runs backwards because erasing shifts the later elements down, and those have been
         // visited already. The test comes before the decrement, so the unsigned index does not
         // wrap inside the body: three children give 2, 1, 0.
         for (std::size_t i = children.size(); i-- > 0;)
           if (children[i].value("prefab", "") == "prefabs/Dragon") children.erase(i);
       }},
      {"Level_01", "no target box", [](Json& l) { Controller(l)["_cannonContainer"] = "@boxes"; }},
      {"Level_01", "meets no path collider",
       [](Json& l) { ChildNamed(ChildNamed(l, "Boxes"), "b2")["overrides"]["_direction"] = "DOWN"; }},
      {"Level_01", "_colorVariation entry 8",
       [](Json& l) {
         Controller(l)["_colorVariation"] = {0, 8};
       }},
      {"Level_01", "_fixedColor 12",
       [](Json& l) { ChildNamed(ChildNamed(l, "Boxes"), "b1")["overrides"]["_fixedColor"] = 12; }},
      {"Level_01", "needs princess stops",
       [](Json& l) { ChildNamed(l, "princess")["overrides"]["_pathPoints"] = Json::array(); }},
      {"Level_01", "every cannon slot is locked",
       [](Json& l) {
         for (Json& slot : ChildNamed(l, "Cannons")["children"])
           if (slot.contains("overrides")) slot["overrides"]["_isLocked"] = true;
       }},
      {"Level_01", "no ammo box", [](Json& l) { ChildNamed(l, "Boxes")["children"] = Json::array(); }},
      {"Level_03", "block each other",
       [](Json& l) {
         Json& boxes = ChildNamed(l, "Boxes");
         ChildNamed(boxes, "f1")["overrides"]["_direction"] = "DOWN";
         ChildNamed(boxes, "k1")["overrides"]["_direction"] = "UP";
       }},
      {"Level_01", "outside the portrait screen",
       [](Json& l) {
         ChildNamed(ChildNamed(l, "Boxes"), "b4")["transform"]["position"] = {4.5, -2.6, 0};
       }},
      {"Level_01", "while building", [](Json& l) { Controller(l)["_boxContainer"] = "@nowhere"; }},
      {"Level_07", "points into Tunnel",
       [](Json& l) { ChildNamed(ChildNamed(l, "Boxes"), "b1")["overrides"]["_direction"] = "RIGHT"; }},
      {"Level_08", "would never break", [](Json& l) { (*FindById(l, "ice1"))["overrides"]["_turnCount"] = 0; }},
      {"Level_08", "would never break", [](Json& l) { (*FindById(l, "ice2"))["overrides"]["_turnCount"] = -2; }},
      // Fields of the wrong type or outside their range are named, never an abort or a wrap.
      {"Level_01", "field '_tutorialPhase' has the wrong type",
       [](Json& l) { Controller(l)["_tutorialPhase"] = "zero"; }},
      {"Level_01", "_tutorialPhase is not an integer", [](Json& l) { Controller(l)["_tutorialPhase"] = "zero"; }},
      {"Level_01", "field '_difficulty' has the wrong type",
       [](Json& l) { Controller(l)["_difficulty"] = 4294967296; }},
      {"Level_01", "field '_boxSize' is not a known value: 7",
       [](Json& l) { ChildNamed(ChildNamed(l, "Boxes"), "b1")["overrides"]["_boxSize"] = 7; }},
      {"Level_01", "field '_direction' is not a known value",
       [](Json& l) { ChildNamed(ChildNamed(l, "Boxes"), "b1")["overrides"]["_direction"] = 4294967296; }},
      {"Level_01", "_colorVariation entry 4294967296",
       [](Json& l) {
         // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0, the same as
         // the entry beside it, and pass unnoticed; the message must therefore show the full
         // number.
         Controller(l)["_colorVariation"] = {0, 4294967296};
       }},
      {"Level_01", "field '_colorVariation' has the wrong type",
       [](Json& l) {
         // Same edit as the case before. It yields two problems, one naming the entry and one
         // naming the field's type, and a row can check only one fragment.
         Controller(l)["_colorVariation"] = {0, 4294967296};
       }},
      {"Level_01", "_colorVariation is not an array", [](Json& l) { Controller(l)["_colorVariation"] = "RED"; }},
      {"Level_01", "princess _pathPoints is not an array",
       [](Json& l) { ChildNamed(l, "princess")["overrides"]["_pathPoints"] = 0.5; }},
      {"Level_01", "field '_isWarning' has the wrong type", [](Json& l) { Controller(l)["_isWarning"] = 1; }},
      {"Level_01", "Box_b1 stands on the lane",
       [](Json& l) {
         ChildNamed(ChildNamed(l, "Boxes"), "b1")["transform"]["position"] = {-1.65, -1.6, 0};
       }},
      {"Level_03", "Box_k1 stands on the lane",
       [](Json& l) {
         ChildNamed(ChildNamed(l, "Boxes"), "k1")["transform"]["position"] = {-3.35, -3.7, 0};
       }},
      {"Level_01", "boxes Box_b1 and Box_b2 overlap",
       [](Json& l) {
         ChildNamed(ChildNamed(l, "Boxes"), "b2")["transform"]["position"] = {-1.3, -2.7, 0};
       }},
      {"Level_01", "_cannonSlots: Slot_slot1 and Slot_slot2 stand on one spot",
       [](Json& l) {
         ChildNamed(ChildNamed(l, "Cannons"), "slot2")["transform"]["position"] = {-2.2, 0, 0};
       }},
      {"Level_01", "dragon Dragon: _path leaves the screen",
       [](Json& l) {
         Json& knots = ChildNamed(l, "dragon")["overrides"]["_path"]["knots"];
         // The new knot becomes the third, so the path still begins as shipped and then climbs to
         // y 9.5. The shipped path needs at least two knots for this position to exist.
         knots.insert(knots.begin() + 2, Json{0.0, 9.5});
       }},
      // Clear of the HUD: the dragons on screen, the boxes, lanes and slots.
      {"Level_01", "dragon Dragon: _path runs under the HUD's",
       [](Json& l) {
         // Moves only the upper knots: one at y 4 goes to 5, one at y 2.5 stays where it is.
         for (Json& knot : ChildNamed(l, "dragon")["overrides"]["_path"]["knots"])
           if (knot[1].get<float>() > 3.f) knot[1] = 5.0;
       }},
      {"Level_01", "box Box_b1 lies under the HUD's BoosterRow",
       [](Json& l) {
         ChildNamed(ChildNamed(l, "Boxes"), "b1")["transform"]["position"] = {-1.65, -5.3, 0};
       }},
      {"Level_05", "lane PathBottom lies under the HUD's BoosterRow",
       [](Json& l) {
         // Removes the lane's own transform instead of writing a position, so the lane is judged
         // where it stands without one.
         for (Json& lane : ChildNamed(l, "Lanes")["children"])
           if (lane.value("prefab", "") == "prefabs/PathBottom") lane.erase("transform");
       }},
      {"Level_05", "lane PathBottom: no box's arrow leads to it",
       [](Json& l) {
         // Turns every DOWN arrow to UP, leaving the bottom lane in place with no box that points
         // to it. A box that sets no _direction reads as an empty text and is left alone.
         for (Json& box : ChildNamed(l, "Boxes")["children"])
           if (box["overrides"].value("_direction", "") == "DOWN") box["overrides"]["_direction"] = "UP";
       }},
      {"Level_01", "slot Slot_slot1 lies under the HUD's",
       [](Json& l) {
         ChildNamed(ChildNamed(l, "Cannons"), "slot1")["transform"]["position"] = {-2.25, 5.7, 0};
       }},
      // The path turning back onto the princess's last stop.
      {"Level_01", "princess stop 1.0: the dragon's _path comes back past her",
       [](Json& l) {
         ChildNamed(l, "dragon")["overrides"]["_path"]["knots"].push_back(Json{2.2, 2.0});
       }},
      {"Level_01", "_tutorialPhase 7 is out of range", [](Json& l) { Controller(l)["_tutorialPhase"] = 7; }},
      {"Level_01", "_tutorialPhase -2 is out of range", [](Json& l) { Controller(l)["_tutorialPhase"] = -2; }},
      {"Level_01", "unknown field '_dificulty' of LevelController", [](Json& l) { Controller(l)["_dificulty"] = 3; }},
      {"Level_01", "Box_b1: unknown field '_direciton'",
       [](Json& l) { ChildNamed(ChildNamed(l, "Boxes"), "b1")["overrides"]["_direciton"] = "LEFT"; }},
      {"Level_01", "unknown field '_isLockd'",
       [](Json& l) { ChildNamed(ChildNamed(l, "Cannons"), "slot1")["overrides"]["_isLockd"] = true; }},
  };
  for (const Case& c : cases) {
    Json level = ShippedLevel(c.base);
    c.edit(level);
    // The temporary catalogue exists only for this statement; the problems are returned by value
    // and outlive it.
    const auto problems = BrokenCatalogue(level).Problems();
    EXPECT_TRUE(Mentions(problems, c.expected))
        << c.expected << " from " << c.base << "; got " << ::testing::PrintToString(problems);
  }
}

// A template that does not load says why: the parser's own reason, the nesting limit included.
TEST(LevelValidatorTest, ATemplateThatDoesNotLoadIsRejectedWithTheReason) {
  std::string deep = ShippedLevel("Level_01").dump();
  // No space after the colon, since dump() without an indent writes none. The shipped file's own
  // layout would not match.
  const std::string field = R"("_tutorialPhase":)";
  const std::size_t at = deep.find(field);
  ASSERT_NE(at, std::string::npos);
  // Adds a complete member in front of the field, with as many closing as opening brackets. The
  // text remains well-formed JSON, so depth is the only reason left to refuse it.
  deep.insert(at, R"("_deep":)" + std::string(200000, '[') + std::string(200000, ']') + ",");
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {deep, "the template does not load: Prefab 'levels/Level_90' is not valid JSON: nested deeper than 256 levels"},
      {"{\"name\": ",
       "the template does not load: Prefab 'levels/Level_90' is not valid JSON: [json.exception.parse_error"},
      {"[1, 2]", "the template does not load: Prefab 'levels/Level_90': root is not an object"},
  };
  for (const Case& c : cases) {
    const auto problems = BrokenCatalogue(c.text).Problems();
    EXPECT_TRUE(Mentions(problems, c.reason)) << c.reason << "; got " << ::testing::PrintToString(problems);
  }
}

// Items ride the node with their running number in each dragon: a number past what the smallest
// share holds never shows up. Level_01 has 16 shots for its one dragon, Level_05 two dragons.
TEST(LevelValidatorTest, ItemsBeyondTheNodesADragonGetsAreRejected) {
  struct Case {
    const char* base;
    int point;
    bool rejected;
  };
  // The Level_01 rows sit on both edges: 16 shots allow points 1 to 16, so 16 passes while 17 and
  // 0 are refused.
  for (const Case c : {Case{"Level_01", 16, false}, Case{"Level_01", 17, true}, Case{"Level_01", 0, true},
                       Case{"Level_05", 8, false}, Case{"Level_05", 60, true}}) {
    BrokenCatalogue catalogue(ShippedLevel(c.base));
    // DataBuffLevel is a string that itself contains JSON, hence the separate dump() below before
    // Serve serialises the whole. The level number 90 ties the items to Level_90. Json::array is
    // spelled out because a brace list made of pairs that start with a string would turn into an
    // object.
    Json items = {
        {"BuffDaragon",
         Json::array({Json{{"Level", 90}, {"DataBuff", Json::array({Json{{"IdBuff", 0}, {"Point", c.point}}})}}})}};
    catalogue.Serve(Json{{"DataBuffLevel", items.dump()}});
    const auto problems = catalogue.Problems();
    // Compares in both directions, so an accepted point must not be mentioned. Other problems of
    // the level do not matter here.
    EXPECT_EQ(Mentions(problems, "DataBuffLevel: item Point " + std::to_string(c.point) + " of level 90"), c.rejected)
        << c.base << " Point " << c.point << ": " << ::testing::PrintToString(problems);
  }
}

// Only whole levels in a row are compared: an A/B variant shares its level's place.
TEST(LevelValidatorTest, ALevelOnThePathsOfTheLevelBeforeIsRejected) {
  // Level_89, Level_90 and Level_90a share one set of paths, yet only Level_90 is to be refused:
  // 89 has no level before it and 90a is a variant. Level_91 follows with the paths of Level_05.
  BrokenCatalogue catalogue(ShippedLevel("Level_01"));
  catalogue.Add("Level_89", ShippedLevel("Level_01"));
  catalogue.Add("Level_90a", ShippedLevel("Level_01"));
  catalogue.Add("Level_91", ShippedLevel("Level_05"));
  std::map<std::string, bool> rejected;
  for (const auto& report : catalogue.Catalogue())
    rejected[report.key] = Mentions(report.problems, "paths are those of");
  // Comparing the whole map also catches a level that is reported in excess or not at all.
  EXPECT_EQ(rejected, (std::map<std::string, bool>{
                          {"Level_89", false}, {"Level_90", true}, {"Level_90a", false}, {"Level_91", false}}));
}

TEST(LevelValidatorTest, AnUnknownKeyIsReported) {
  const auto reports = LevelValidator::ValidateLevels(DC_ASSETS_DIR, {"Level_999"});
  // Stops here on a wrong count, because front() on an empty list is undefined.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports.front().Ok());
}

}  // namespace
