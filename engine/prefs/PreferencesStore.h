#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Durable key-value preferences (int, float or string per key) in one SQLite file. Every Set is
// committed before it returns. Errors never throw: reads give the default, writes log an error.
// Thread-safe; keys are never deleted.
class PreferencesStore {
 public:
  // <dataDir>/prefs.sqlite, creating the folder and file when missing. A corrupt file is renamed to
  // prefs.sqlite.corrupt-<UTC stamp> (with its -wal/-shm) and a fresh store started; when no file
  // can be used at all the store lives in memory. Never null.
  static std::unique_ptr<PreferencesStore> Open(const std::string& dataDir);
  // A store that lasts as long as the object (tests). Never null.
  static std::unique_ptr<PreferencesStore> OpenInMemory();

  // The process-wide store; an in-memory one (with a warning) when none was installed. The reference
  // stays valid until the next SetCurrent/ResetCurrent.
  static PreferencesStore& Current();
  static void SetCurrent(std::unique_ptr<PreferencesStore> store);
  // Drops the current store; the next Current() installs an in-memory one and warns again.
  static void ResetCurrent();

  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // A key stored with another kind reads as the default.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;

  // Setting a key stored with another kind replaces it and its kind. NaN reads back as the default.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;

  // The database file, "" for an in-memory store.
  const std::string& Path() const;

 private:
  struct Impl;
  explicit PreferencesStore(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
