/*
 * Turns JSON text or a parsed document into an immutable Prefab, checking the whole tree first.
 * Parse and FromJson log what is wrong, Quietly hands it back, and all three end in Checked, which
 * runs the Checker and is where a Prefab is constructed. The builder reads members with typed
 * getters that rely on this check.
 */
#include "engine/content/Prefab.h"

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {
namespace {

// The root is depth 0, so a node 64 levels below it passes and one at 65 is refused. This limit
// counts nodes, unlike JsonText's, which counts brackets.
constexpr int kMaxDepth = 64;

// Structure checks up front, so building never meets a member of the wrong kind.
class Checker {
 public:
  // Returns the first problem found, or nothing. Members runs before the rest because Placement,
  // Components and Children take for granted that the members they walk have the right kind.
  std::optional<std::string> Node(const Json& node, const std::string& where, int depth) {
    if (depth > kMaxDepth) return where + " is nested too deeply";
    if (!node.is_object()) return where + " is not an object";
    if (auto e = Members(node, where)) return e;
    if (node.contains("prefab")) return Placement(node, where);
    if (auto e = Components(node, where)) return e;
    return Children(node, where, depth);
  }

 private:
  // An absent member passes, but an explicit null does not: its type differs from the wanted kind.
  static std::optional<std::string> Kind(const Json& node, const char* key, Json::value_t kind,
                                         const std::string& where) {
    auto it = node.find(key);
    if (it == node.end() || it->type() == kind) return std::nullopt;
    if (kind == Json::value_t::number_float && it->is_number()) return std::nullopt;
    return where + "." + key + " has the wrong type";
  }

  static std::optional<std::string> Members(const Json& node, const std::string& where) {
    using V = Json::value_t;
    for (auto [key, kind] : {std::pair{"name", V::string},
                             {"id", V::string},
                             {"active", V::boolean},
                             {"tag", V::string},
                             {"transform", V::object},
                             {"prefab", V::string},
                             {"overrides", V::object},
                             {"childOverrides", V::object},
                             {"components", V::array},
                             {"children", V::array}})
      if (auto e = Kind(node, key, kind, where)) return e;
    // Two kinds are allowed here, so layer does not fit the table above. 6 passes; 6.0 is refused.
    if (auto it = node.find("layer"); it != node.end() && !it->is_string() && !it->is_number_integer())
      return where + ".layer has the wrong type";
    if (auto it = node.find("transform"); it != node.end()) return Placement3(*it, where + ".transform");
    return std::nullopt;
  }

  // [1, 2] and [1, 2, 3] pass; [1] and [1, "2"] do not.
  static std::optional<std::string> Placement3(const Json& t, const std::string& where) {
    for (const char* key : {"position", "rotation", "scale"}) {
      auto it = t.find(key);
      if (it == t.end()) continue;
      bool ok = it->is_array() && it->size() >= 2 && it->size() <= 3;
      for (const auto& v : *it) ok = ok && v.is_number();
      if (!ok) return where + "." + key + " is not an array of 2 or 3 numbers";
    }
    return std::nullopt;
  }

  std::optional<std::string> Placement(const Json& node, const std::string& where) {
    if (node.contains("components") || node.contains("children"))
      return where + " places a prefab and cannot declare components or children";
    auto it = node.find("childOverrides");
    if (it == node.end()) return std::nullopt;
    // Patches are applied with the same code as nodes, so their members get the same checks.
    // Whether the path exists is known only when the nested prefab is built.
    for (const auto& [path, patch] : it->items()) {
      std::string at = where + ".childOverrides[" + path + "]";
      if (!patch.is_object()) return at + " is not an object";
      if (auto e = Members(patch, at)) return e;
    }
    return std::nullopt;
  }

  static std::optional<std::string> Components(const Json& node, const std::string& where) {
    auto it = node.find("components");
    if (it == node.end()) return std::nullopt;
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& c = (*it)[i];
      std::string at = where + ".components[" + std::to_string(i) + "]";
      if (!c.is_object()) return at + " is not an object";
      // Indexing a const object by a missing key is undefined in nlohmann::json, so contains must
      // come first.
      if (!c.contains("type") || !c["type"].is_string()) return at + " has no type";
      using V = Json::value_t;
      for (auto [key, kind] : {std::pair{"id", V::string}, {"enabled", V::boolean}, {"fields", V::object}})
        if (auto e = Kind(c, key, kind, at)) return e;
    }
    return std::nullopt;
  }

  // The recursion extends the location as it goes down, giving messages such as
  // "root.children[2].components[0] has no type".
  std::optional<std::string> Children(const Json& node, const std::string& where, int depth) {
    auto it = node.find("children");
    if (it == node.end()) return std::nullopt;
    for (std::size_t i = 0; i < it->size(); ++i)
      if (auto e = Node((*it)[i], where + ".children[" + std::to_string(i) + "]", depth + 1)) return e;
    return std::nullopt;
  }
};

}  // namespace

std::shared_ptr<const Prefab> Prefab::Parse(std::string_view text, std::string path) {
  std::string error;
  auto document = JsonText::Parse(text, &error);
  if (!document) {
    Log::Errorf("Prefab '{}' is not valid JSON: {}", path, error);
    return nullptr;
  }
  return FromJson(std::move(*document), std::move(path));
}

std::shared_ptr<const Prefab> Prefab::Quietly(std::string_view text, std::string path, std::string& error) {
  auto document = JsonText::Parse(text, &error);
  return document ? Checked(std::move(*document), std::move(path), error) : nullptr;
}

std::shared_ptr<const Prefab> Prefab::FromJson(Json document, std::string path) {
  std::string error;
  // path is copied, not moved, because the log line still needs it.
  auto prefab = Checked(std::move(document), path, error);
  if (!prefab) Log::Errorf("Prefab '{}': {}", path, error);
  return prefab;
}

std::shared_ptr<const Prefab> Prefab::Checked(Json document, std::string path, std::string& error) {
  if (auto wrong = Checker().Node(document, "root", 0)) {
    error = *wrong;
    return nullptr;
  }
  // The constructor is private, so make_shared cannot reach it. Ownership by shared_ptr is what
  // makes weak_from_this work when an instance's source is recorded.
  return std::shared_ptr<const Prefab>(new Prefab(std::move(document), std::move(path)));
}

Prefab::Prefab(Json root, std::string path)
    : root_(std::make_unique<const Json>(std::move(root))), path_(std::move(path)) {}

// Defined here because deleting root_ needs the full Json type, which the header only declares.
Prefab::~Prefab() = default;

std::string Prefab::Name() const {
  if (auto it = root_->find("name"); it != root_->end()) return it->get<std::string>();
  if (auto it = root_->find("prefab"); it != root_->end()) return it->get<std::string>();
  return "GameObject";
}

}  // namespace engine
