/*
 * Expands one sprite description into many by trying each combination of keys from the sets it
 * names under "for". Expand checks the names, Combine recurses one level per name and records the
 * current choice in a shared Binding, and at the bottom Substitute copies the description,
 * resolving {references} through Lookup. A Binding points at fields inside `sets`, so `sets` must
 * stay unchanged during the call. Unresolved references are added to `errors` and expansion
 * carries on, while a bad set name ends it with an empty result.
 */
#include "engine/render/SpriteTemplates.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace engine {
namespace {
using Binding = std::map<std::string, std::pair<std::string, const Json*>>;  // set -> (key, fields)

// "{set}" -> key, "{set.field}" -> field; nullopt when `ref` names nothing bound.
std::optional<Json> Lookup(const std::string& ref, const Binding& bound) {
  // Only the first dot splits, so "{size.a.b}" asks set "size" for a field called "a.b". Without a
  // dot, substr(0, npos) is the whole reference.
  auto dot = ref.find('.');
  auto it = bound.find(ref.substr(0, dot));
  if (it == bound.end()) return std::nullopt;
  if (dot == std::string::npos) return Json(it->second.first);
  const Json& fields = *it->second.second;
  if (!fields.is_object()) return std::nullopt;
  auto f = fields.find(ref.substr(dot + 1));
  if (f == fields.end()) return std::nullopt;
  return *f;
}

// Rebuilds the value recursively. Object keys are copied as they stand; only string values are
// searched for references.
Json Substitute(const Json& value, const Binding& bound, std::vector<std::string>& errors) {
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& v : value) out.push_back(Substitute(v, bound, errors));
    return out;
  }
  if (value.is_object()) {
    Json out = Json::object();
    for (const auto& [k, v] : value.items()) out[k] = Substitute(v, bound, errors);
    return out;
  }
  if (!value.is_string()) return value;
  const std::string& s = value.get_ref<const std::string&>();
  // A string that is a single reference takes the bound value with its type: if size.w is 64,
  // "{size.w}" becomes the number 64, not "64". The search for a second '{' keeps "{a}{b}" out of
  // this path. A failed lookup falls through to the loop below, which reports it.
  if (s.size() > 2 && s.front() == '{' && s.back() == '}' && s.find('{', 1) == std::string::npos)
    if (auto whole = Lookup(s.substr(1, s.size() - 2), bound)) return *whole;
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    auto open = s.find('{', i);
    auto close = open == std::string::npos ? std::string::npos : s.find('}', open);
    // No complete reference is left, so the rest, including an unclosed '{', is kept as plain
    // text.
    if (close == std::string::npos) {
      out += s.substr(i);
      break;
    }
    out += s.substr(i, open - i);
    std::string ref = s.substr(open + 1, close - open - 1);
    if (auto v = Lookup(ref, bound)) {
      // Inside longer text everything becomes text: "w{size.w}" gives "w64". Strings skip dump(),
      // which would add quotes.
      out += v->is_string() ? v->get<std::string>() : v->dump();
    } else {
      errors.push_back("unknown reference {" + ref + "} in \"" + s + "\"");
      out += s.substr(open, close - open + 1);
    }
    i = close + 1;
  }
  return out;
}

// Depth-first product in which the last name varies fastest: sets of 2 and 3 keys give 6
// descriptions, and an empty set gives none. With no names at all, the body is substituted once.
void Combine(const Json& sprite, const std::vector<std::string>& names, std::size_t index, const Json& sets,
             Binding& bound, std::vector<Json>& out, std::vector<std::string>& errors) {
  if (index == names.size()) {
    out.push_back(Substitute(sprite, bound, errors));
    return;
  }
  const Json& set = sets[names[index]];
  for (const auto& [key, fields] : set.items()) {
    bound[names[index]] = {key, &fields};
    Combine(sprite, names, index + 1, sets, bound, out, errors);
  }
  bound.erase(names[index]);
}
}  // namespace

std::vector<Json> SpriteTemplates::Expand(const Json& sprite, const Json& sets, std::vector<std::string>& errors) {
  auto it = sprite.find("for");
  if (it == sprite.end()) return {sprite};
  std::vector<std::string> names;
  for (const auto& n : *it) {
    // The order of the tests matters: get needs a string, and the const operator[] may only be
    // used once contains has found the key. Combine relies on these checks when it indexes `sets`.
    if (!n.is_string() || !sets.is_object() || !sets.contains(n.get<std::string>()) ||
        !sets[n.get<std::string>()].is_object()) {
      errors.push_back("unknown set " + n.dump() + " in sprite " + sprite.value("name", "?"));
      return {};
    }
    names.push_back(n.get<std::string>());
  }
  Json body = sprite;
  body.erase("for");
  std::vector<Json> out;
  Binding bound;
  Combine(body, names, 0, sets, bound, out, errors);
  return out;
}

}  // namespace engine
