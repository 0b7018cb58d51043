#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Prefab;

namespace content_detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace content_detail

// Files of the assets folder by relative path without extension. Paths come from data (remote
// config, levels), so anything absolute or with "." / ".." parts is refused. Parsed files are
// cached until SetRoot or ClearCache; main thread only.
struct Resources {
  // The assets folder; "assets" in the working directory until the player sets it.
  static void SetRoot(std::filesystem::path dir);
  static const std::filesystem::path& Root();
  // Drops every cached file (tools that rewrite assets while running).
  static void ClearCache();
  // Bumps on SetRoot and ClearCache, so caches built from files (templates, catalogue) can drop.
  static std::uint64_t Generation();

  // <root>/<path>.json as a prefab: "prefabs/AmmoBox", "scenes/LOAD". Null with a log line.
  static std::shared_ptr<const Prefab> LoadPrefab(std::string_view path);
  // Starts parsing a prefab known to be wanted soon ("levels/Level_04") on the start-up pool. Its
  // load then takes the result, waits for it, or parses it itself when no thread has started it;
  // one that fails is loaded as if never begun.
  static void PreparsePrefab(std::string_view path);

  // Packaged resources under <root>/Resources/. For a component type, the root component of the
  // prefab's template instance: built once per engine, kept inactive and hidden, never awake; clone
  // it with Instantiate. Null when missing or when the root has no T. Valid for the current call.
  template <typename T>
  static T* Load(std::string_view path);
  static GameObject* LoadTemplate(std::string_view path);
  // <root>/Resources/<path>.json ("RemoteConfig/RemoteConfigData").
  static std::optional<Json> LoadJson(std::string_view path);
  // <root>/Resources/<path>.txt, else .json.
  static std::optional<std::string> LoadText(std::string_view path);

  // A typed record from <root>/data/<path>.json through `static T FromJson(const Json&)` or its
  // from_json(const Json&, T&). Shared and immutable; null with a log line when missing or unreadable.
  template <typename T>
  static std::shared_ptr<const T> LoadData(std::string_view path);

  // Any file under the root by path with extension ("sprites/atlas.json"), for engine modules.
  static std::optional<std::string> ReadFile(std::string_view relativePath);
  // The checked absolute form of a relative path; none when it would leave the root.
  static std::optional<std::filesystem::path> Locate(std::string_view relativePath);

 private:
  using DataMaker = std::function<std::shared_ptr<const void>(const Json&)>;
  static std::shared_ptr<const void> CachedData(std::type_index type, std::string_view path, const DataMaker& make);

  // As json.get<T>() reads a record, without the whole of nlohmann here: a vector element by element,
  // anything else through its from_json(const Json&, T&) found by argument lookup. Throws on a value
  // of the wrong kind.
  template <typename T>
  static void ReadRecord(const Json& json, T& out);
  // Throws nlohmann's type error when `json` is not an array.
  static void ForEachElement(const Json& json, const std::function<void(const Json&)>& each);
};

template <typename T>
void Resources::ReadRecord(const Json& json, T& out) {
  if constexpr (content_detail::IsVector<T>::value) {
    T items;
    ForEachElement(json, [&](const Json& element) {
      typename T::value_type item{};
      ReadRecord(element, item);
      items.push_back(std::move(item));
    });
    out = std::move(items);
  } else {
    from_json(json, out);
  }
}

template <typename T>
T* Resources::Load(std::string_view path) {
  GameObject* root = LoadTemplate(path);
  if (!root) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return root;
  } else {
    T* found = root->GetComponent<T>();
    if (!found) Log::Warningf("Resources: '{}' has no component of the requested type", path);
    return found;
  }
}

template <typename T>
std::shared_ptr<const T> Resources::LoadData(std::string_view path) {
  auto made = CachedData(typeid(T), path, [](const Json& json) -> std::shared_ptr<const void> {
    if constexpr (requires { T::FromJson(json); }) {
      return std::make_shared<const T>(T::FromJson(json));
    } else {
      T record{};
      ReadRecord(json, record);
      return std::make_shared<const T>(std::move(record));
    }
  });
  return std::static_pointer_cast<const T>(made);
}

}  // namespace engine
