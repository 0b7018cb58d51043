#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Durable key-value preferences (int, float or string per key) in one SQLite file. Every Set outside
// a Transaction is committed before it returns. Errors never throw: reads give the default, writes
// log an error. Thread-safe; keys are never deleted.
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

  // Makes every Set while it lives one durable change: each write is read back at once, and all of
  // them reach the file together when the outermost scope ends, or none do. A scope opened inside
  // another joins it. Leaving a scope normally (an early return too) keeps its writes; leaving it by
  // an exception takes back the writes made since it opened, so an action cut short leaves nothing
  // half done. When the file refuses the commit, one error line is logged and the store carries on
  // in memory with every value the session wrote. Covers writes from any thread while it lives;
  // must not outlive its store.
  class Transaction {
   public:
    explicit Transaction(PreferencesStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    PreferencesStore& store_;
    int uncaught_;
  };

 private:
  struct Impl;
  explicit PreferencesStore(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
