#pragma once
#include "engine/content/ComponentRegistry.h"

#include <memory>
#include <string>
#include <string_view>

// A prefab is a JSON object tree. Every member is optional unless marked.
//
//   node := {
//     "name": "Box",                       default "GameObject"
//     "id": "box3",                        target of "@box3" references, unique in this file
//     "active": true,
//     "layer": "AmmoBox" | 6,              layer name or index
//     "tag": "Player",
//     "transform": { "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z] },
//                                          local values; euler degrees; a missing z keeps the default
//     "components": [ { "type": "SpriteRenderer" (required), "id": "sr", "enabled": true,
//                       "fields": { ...read by the type's Deserialize... } } ],
//     "children": [ node | placement ]
//   }
//
//   placement := a nested prefab {
//     "prefab": "prefabs/AmmoBox" (required), path under the assets folder, no extension
//     "id", "name", "active", "layer", "tag", "transform": replace the nested root's values
//     "overrides": { "_size": "LARGE_10" },   see below
//     "childOverrides": { "Arrow/Model": { "name", "active", "layer", "tag", "transform", "overrides" } }
//   }
//
// Overrides: the members of "overrides" replace (shallowly) the same-named members in the fields of
// every component declared on the target object, whether or not that component authored them; each
// component reads only the members it knows. The root of a placement is the target of "overrides";
// "childOverrides" targets the object at that path below it. Outer overrides apply after inner ones.
//
// References in field values: "@box3" is the object with id "box3" (a reader asking for a component
// type gets that type on it, for Transform its transform); "@box3/sr" is the component with id "sr"
// on it. Ids are looked up in the file that declares the component, then in the files that place
// it, outwards, so an override can name an object of the level that places the prefab. References
// resolve after every object and component of the instance exists, so forward references work.
// Assets: "prefab:prefabs/AmmoBox" is a prefab, "data:BoxColorSO" a data record under data/.
//
// A scene file is a prefab whose root stands for the scene: its children become the scene's roots.
namespace engine {

class Prefab : public std::enable_shared_from_this<Prefab> {
 public:
  // Parses and checks the structure; null with an error naming `path` on bad JSON or a bad tree.
  static std::shared_ptr<const Prefab> Parse(std::string_view text, std::string path = "<memory>");
  static std::shared_ptr<const Prefab> FromJson(Json document, std::string path = "<memory>");
  // The same without a log line: null with what was wrong in `error`. Any thread.
  static std::shared_ptr<const Prefab> Quietly(std::string_view text, std::string path, std::string& error);

  // Where it came from ("prefabs/AmmoBox"), for messages and nested lookups.
  const std::string& Path() const { return path_; }
  const Json& Root() const { return *root_; }
  // The root's name; a root that is itself a placement names its prefab's path.
  std::string Name() const;
  ~Prefab();

 private:
  Prefab(Json root, std::string path);
  // The structure checked; null with what is wrong in `error`.
  static std::shared_ptr<const Prefab> Checked(Json document, std::string path, std::string& error);

  // Held by pointer so this header needs only the declaration of Json.
  std::unique_ptr<const Json> root_;
  std::string path_;
};

}  // namespace engine
