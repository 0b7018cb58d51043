/*
 * Loads prefabs, JSON, text and data records from files below one root directory, and keeps parsed
 * results in a single process-wide cache. A relative path goes through Locate, which may refuse
 * it, then the file is read and parsed. Prefabs can also be parsed ahead: PreparsePrefab leaves an
 * entry that LoadPrefab waits for and consumes. The cache has no lock, so a pool task never
 * touches it and writes only to its own result.
 */
#include "engine/content/Resources.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/JsonText.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/WorkerPool.h"

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

namespace engine {
namespace {

// A prefab being parsed on the start-up pool: the task writes the result it shares with the entry.
struct Preparse {
  // The inner pointer stays null until the task succeeds, and after a failure too. Read it only
  // after waiting for the task.
  std::shared_ptr<std::shared_ptr<const Prefab>> result;
  WorkerPool::Task task;
};

struct Cache {
  std::filesystem::path root = "assets";
  std::map<std::string, Preparse, std::less<>> preparsed;
  // Grows by one with each ClearCache, so a number remembered from earlier shows whether the cache
  // has been emptied since.
  std::uint64_t generation = 1;
  std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> prefabs;
  std::map<std::string, Json, std::less<>> json;
  // The type is part of the key, so one file read as two record types gives two entries.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> data;
};
Cache& C() {
  static Cache c;
  return c;
}

bool SafePart(std::string_view part) { return !part.empty() && part != "." && part != ".."; }

bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // The explicit length 3 makes the NUL character part of the set; without it the literal would
  // end before it.
  if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    // Checks each part between slashes: "a/../b" fails at "..", and "a//b" or "a/" at an empty
    // part. For the last part slash is npos, and substr cuts the oversized count to what is left.
    if (!SafePart(path.substr(start, slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<Json> ParseFile(std::string_view relativePath) {
  auto text = Resources::ReadFile(relativePath);
  if (!text) return std::nullopt;
  std::string error;
  auto json = JsonText::Parse(*text, &error);
  if (!json) Log::Errorf("Resources: '{}' is not valid JSON: {}", relativePath, error);
  return json;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path dir) {
  // The new root is set before clearing, so whatever is loaded next comes from the new directory.
  C().root = std::move(dir);
  ClearCache();
}

const std::filesystem::path& Resources::Root() { return C().root; }

std::uint64_t Resources::Generation() { return C().generation; }

void Resources::ClearCache() {
  Cache& c = C();
  c.preparsed.clear();  // tasks not started are dropped, running ones waited for
  // Prefabs and records already handed out live on through their shared_ptr; only later loads read
  // the files again.
  c.prefabs.clear();
  c.json.clear();
  c.data.clear();
  ++c.generation;
}

// Only checks the form of the path and joins it to the root; the file need not exist.
std::optional<std::filesystem::path> Resources::Locate(std::string_view relativePath) {
  if (!SafeRelative(relativePath)) {
    Log::Warningf("Resources: refused path '{}'", relativePath);
    return std::nullopt;
  }
  return C().root / std::filesystem::path(std::string(relativePath));
}

std::optional<std::string> Resources::ReadFile(std::string_view relativePath) {
  auto path = Locate(relativePath);
  std::error_code missing;
  // A missing file is a quiet nullopt, so callers can try several names and word their own
  // warning. The error_code overload reports a failed check as false instead of throwing.
  if (!path || !std::filesystem::exists(*path, missing)) return std::nullopt;
  std::string error;
  auto text = OutsideFile::Read(*path, error);
  if (!text) Log::Errorf("Resources: '{}' is unreadable: {}", relativePath, error);
  return text;
}

namespace {
void StartPreparse(Cache& c, std::string key, std::filesystem::path file) {
  if (c.prefabs.count(key) || c.preparsed.count(key)) return;
  Preparse& entry = c.preparsed[key];
  entry.result = std::make_shared<std::shared_ptr<const Prefab>>();
  // The file path was already resolved on the calling thread, and everything the task needs is
  // captured by value or shared. A failure reason in `why` is dropped here; LoadPrefab finds the
  // null result and tries again.
  entry.task = WorkerPool::Startup().Submit([file = std::move(file), key, result = entry.result] {
    std::string why;
    if (auto text = OutsideFile::Read(file, why)) *result = Prefab::Quietly(*text, key, why);
  });
}
}  // namespace

void Resources::PreparsePrefab(std::string_view path) {
  Cache& c = C();
  if (c.prefabs.count(path) || c.preparsed.count(path)) return;
  if (auto file = Locate(std::string(path) + ".json")) StartPreparse(c, std::string(path), std::move(*file));
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(std::string_view path) {
  Cache& c = C();
  if (auto it = c.prefabs.find(path); it != c.prefabs.end()) return it->second;
  if (auto it = c.preparsed.find(path); it != c.preparsed.end()) {
    // The wait must come before the result is read, as the task may still be writing it. The
    // pointer is then copied out before erase destroys the entry.
    it->second.task.Wait();
    std::shared_ptr<const Prefab> prefab = *it->second.result;
    c.preparsed.erase(it);
    // A null result falls through to an ordinary load on this thread, which logs what went wrong.
    if (prefab) return c.prefabs.emplace(std::string(path), std::move(prefab)).first->second;
  }
  auto text = ReadFile(std::string(path) + ".json");
  if (!text) {
    Log::Warningf("Resources: prefab '{}' not found", path);
    return nullptr;
  }
  auto prefab = Prefab::Parse(*text, std::string(path));
  // Failures are not cached, so the next call reads the file again.
  if (prefab) c.prefabs.emplace(std::string(path), prefab);
  return prefab;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
  if (!Engine::HasCurrent()) {
    Log::Error("Resources: no engine to hold templates");
    return nullptr;
  }
  return Engine::Current().GetOrAddSystem<ContentSystem>().Template(path);
}

std::optional<Json> Resources::LoadJson(std::string_view path) {
  Cache& c = C();
  // Callers receive a copy, so changing it does not alter the cached document.
  if (auto it = c.json.find(path); it != c.json.end()) return it->second;
  auto json = ParseFile("Resources/" + std::string(path) + ".json");
  if (!json) {
    Log::Warningf("Resources: '{}' not found", path);
    return std::nullopt;
  }
  c.json.emplace(std::string(path), *json);
  return json;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  // The .txt file wins when both exist. Text is not cached; each call reads the disk.
  for (const char* extension : {".txt", ".json"})
    if (auto text = ReadFile("Resources/" + std::string(path) + extension)) return text;
  Log::Warningf("Resources: text '{}' not found", path);
  return std::nullopt;
}

std::shared_ptr<const void> Resources::CachedData(std::type_index type, std::string_view path, const DataMaker& make) {
  Cache& c = C();
  auto key = std::pair{type, std::string(path)};
  if (auto it = c.data.find(key); it != c.data.end()) return it->second;
  auto json = ParseFile("data/" + std::string(path) + ".json");
  if (!json) {
    Log::Warningf("Resources: data '{}' not found", path);
    return nullptr;
  }
  std::shared_ptr<const void> made;
  try {
    made = make(*json);
  } catch (const std::exception& e) {
    Log::Errorf("Resources: data '{}' could not be read: {}", path, e.what());
    return nullptr;
  }
  // Reached only when `make` did not throw, so a record that failed to read is tried again on the
  // next call.
  c.data.emplace(std::move(key), made);
  return made;
}

void Resources::ForEachElement(const Json& json, const std::function<void(const Json&)>& each) {
  // Anything but an array, null included, ends in a throw here; inside a maker, CachedData catches
  // it and returns null.
  if (!json.is_array()) {
    std::vector<int> none;
    nlohmann::from_json(json, none);  // throws the type error a vector record gets
  }
  for (const Json& element : json) each(element);
}

}  // namespace engine
