#include "engine/prefs/PreferencesStore.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <variant>
#include <vector>

// One connection with WAL and synchronous=FULL: a Set outside a Transaction is its own durable
// transaction; inside one it joins an open BEGIN IMMEDIATE (a SAVEPOINT per inner scope). The
// scope's writes are also kept aside until the commit, so a file that refuses the commit (which
// SQLite may answer by rolling back on its own) still leaves the session with what it wrote, in
// memory. Statements are prepared once and reused under the store's mutex, since the game reads
// preferences every frame. A file that SQLite cannot read as our store is renamed aside, never
// overwritten, and a fresh file takes its place.

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences("
    "key TEXT PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), "
    "value)";
constexpr const char* kSelectSql = "SELECT value FROM preferences WHERE key = ?1 AND kind = ?2";
constexpr const char* kHasSql = "SELECT 1 FROM preferences WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a reused statement clean (reset, no bindings pointing at caller memory) on every path.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

int BindText(sqlite3_stmt* s, int index, std::string_view text) {
  return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

enum class OpenStatus { Ok, Corrupt, Failed, ReadOnly };

// Codes that mean the file is not a usable store of ours, as opposed to a lock, a full disk or a
// permission problem, where the file itself may be fine and must be left alone.
OpenStatus Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK: return OpenStatus::Ok;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: return OpenStatus::Corrupt;
    // A writable file in a folder we may not write: no journal can be made beside it.
    case SQLITE_READONLY: return OpenStatus::ReadOnly;
    default: return OpenStatus::Failed;
  }
}

// First column of the first row of a constant statement.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StatementHandle stmt(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(raw, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string CorruptStamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const DateTime t = DateTime::FromUnixSeconds(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                     t.Second());
}

bool AnyExists(const std::string& base) {
  std::error_code ec;
  return fs::exists(base, ec) || fs::exists(base + "-wal", ec) || fs::exists(base + "-shm", ec);
}

// A free name for the moved-aside copy; a second corruption in the same second gets a counter.
std::string AsideName(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + CorruptStamp();
  std::string name = base;
  for (int n = 2; AnyExists(name); ++n) name = fmt::format("{}.{}", base, n);
  return name;
}

// The companions move under names SQLite would pair with the moved file, so it can still be opened
// for inspection with its journal.
bool MoveAside(const fs::path& file, std::string& aside) {
  aside = AsideName(file);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = file.string() + suffix;
    std::error_code ec;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      Log::Errorf("could not move \"{}\" aside: {}", from.string(), ec.message());
      return false;
    }
  }
  return true;
}

// `file` as an SQLite URI that opens it without locks or journal.
std::string ImmutableUri(const std::string& file) {
  std::string uri = "file:";
  for (const unsigned char ch : file) {
    if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      uri += static_cast<char>(ch);
    } else {
      uri += fmt::format("%{:02X}", ch);
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

struct PreferencesStore::Impl {
  using Value = std::variant<int, double, std::string_view>;
  struct Pending {
    std::string key;
    std::string kind;
    std::variant<int, double, std::string> value;
  };

  DbHandle db;
  StatementHandle select;
  StatementHandle has;
  StatementHandle upsert;
  std::string path;
  mutable std::mutex mutex;
  mutable bool readFailureLogged = false;
  mutable std::set<std::string, std::less<>> outOfRangeLogged;
  // Open Transaction scopes; the writes since the outermost opened, and where each inner one began.
  int depth = 0;
  bool began = false;
  std::vector<Pending> pending;
  std::vector<std::size_t> marks;

  // Opens and inspects without writing; Configure then sets the connection up for use.
  OpenStatus Connect(const std::string& file, int flags, std::string& reason);
  OpenStatus Inspect(std::string& reason);
  OpenStatus Configure(std::string& reason);
  // The file at `path`, read-write and configured.
  OpenStatus OpenFile(std::string& reason);
  int Prepare(const char* sql, StatementHandle& out);
  // Runs `read` on the value column when `key` holds a non-NULL value of `kind`; else gives `def`.
  template <typename T, typename ReadColumn>
  T Read(std::string_view key, std::string_view kind, T def, ReadColumn read) const;
  bool Has(std::string_view key) const;
  void Store(std::string_view key, std::string_view kind, Value value);
  // Store without taking the mutex; gives the SQLite result.
  int StoreLocked(std::string_view key, std::string_view kind, Value value);
  void Begin();
  void End(bool undo);
  void Exec(const char* sql, const char* what);
  // After a refused commit: the committed rows and this scope's writes, in memory, replace the file.
  void KeepInMemory(const std::string& error);
  void LogReadFailure(std::string_view key) const;
  // Copies every stored row of `from` into this (in-memory) database.
  bool CopyFrom(const Impl& from, std::string& reason);
  // The stored rows of a file we may not write, in memory, so they still read; null when they cannot.
  static std::unique_ptr<Impl> ReadOnlyCopy(const std::string& file);
};

int PreferencesStore::Impl::Prepare(const char* sql, StatementHandle& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

OpenStatus PreferencesStore::Impl::Connect(const std::string& file, int flags, std::string& reason) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  db.reset(raw);
  if (rc != SQLITE_OK) {
    reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return OpenStatus::Failed;
  }
  sqlite3_busy_timeout(raw, 2000);
  return Inspect(reason);
}

// A file that holds other tables but not ours, or a preferences table of another shape, is not
// ours to write into.
OpenStatus PreferencesStore::Impl::Inspect(std::string& reason) {
  sqlite3* raw = db.get();
  std::string check, ours, objects;
  int rc = QueryText(raw, "PRAGMA quick_check", check);
  if (rc == SQLITE_OK && check != "ok") {
    reason = "integrity check: " + check;
    return OpenStatus::Corrupt;
  }
  if (rc == SQLITE_OK) {
    rc = QueryText(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'", ours);
  }
  if (rc == SQLITE_OK) rc = QueryText(raw, "SELECT count(*) FROM sqlite_master", objects);
  if (rc == SQLITE_OK && ours == "0" && objects != "0") {
    reason = "the database holds no preferences table";
    return OpenStatus::Corrupt;
  }
  if (rc == SQLITE_OK && ours != "0") rc = Prepare(kSelectSql, select);
  if (rc == SQLITE_OK && ours != "0") rc = Prepare(kUpsertSql, upsert);
  if (rc == SQLITE_OK) return OpenStatus::Ok;
  reason = sqlite3_errmsg(raw);
  return Classify(rc);
}

OpenStatus PreferencesStore::Impl::Configure(std::string& reason) {
  sqlite3* raw = db.get();
  std::string mode;
  int rc = QueryText(raw, "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK) rc = sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = Prepare(kSelectSql, select);
  if (rc == SQLITE_OK) rc = Prepare(kHasSql, has);
  if (rc == SQLITE_OK) rc = Prepare(kUpsertSql, upsert);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(raw);
    return Classify(rc);
  }
  if (!path.empty() && mode != "wal") Log::Warningf("preferences \"{}\" use journal mode \"{}\", not WAL", path, mode);
  return OpenStatus::Ok;
}

void PreferencesStore::Impl::LogReadFailure(std::string_view key) const {
  // Reads run every frame; one line per run of failures is enough.
  if (readFailureLogged) return;
  readFailureLogged = true;
  Log::Errorf("could not read preference \"{}\": {}", key, sqlite3_errmsg(db.get()));
}

template <typename T, typename ReadColumn>
T PreferencesStore::Impl::Read(std::string_view key, std::string_view kind, T def, ReadColumn read) const {
  std::lock_guard lock(mutex);
  if (!select) return def;
  StatementUse use(select.get());
  if (BindText(use.get(), 1, key) != SQLITE_OK || BindText(use.get(), 2, kind) != SQLITE_OK) return def;
  const int rc = sqlite3_step(use.get());
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) LogReadFailure(key);
    return def;
  }
  readFailureLogged = false;
  if (sqlite3_column_type(use.get(), 0) == SQLITE_NULL) return def;
  return read(use.get());
}

bool PreferencesStore::Impl::Has(std::string_view key) const {
  std::lock_guard lock(mutex);
  if (!has) return false;
  StatementUse use(has.get());
  if (BindText(use.get(), 1, key) != SQLITE_OK) return false;
  const int rc = sqlite3_step(use.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogReadFailure(key);
  return rc == SQLITE_ROW;
}

int PreferencesStore::Impl::StoreLocked(std::string_view key, std::string_view kind, Value value) {
  StatementUse use(upsert.get());
  sqlite3_stmt* s = use.get();
  int rc = BindText(s, 1, key);
  if (rc == SQLITE_OK) rc = BindText(s, 2, kind);
  if (rc == SQLITE_OK) {
    if (const int* i = std::get_if<int>(&value)) rc = sqlite3_bind_int(s, 3, *i);
    if (const double* d = std::get_if<double>(&value)) rc = sqlite3_bind_double(s, 3, *d);
    if (const std::string_view* t = std::get_if<std::string_view>(&value)) rc = BindText(s, 3, *t);
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  return rc;
}

void PreferencesStore::Impl::Store(std::string_view key, std::string_view kind, Value value) {
  std::lock_guard lock(mutex);
  if (!upsert) {
    Log::Errorf("could not store preference \"{}\": no database", key);
    return;
  }
  if (StoreLocked(key, kind, value) != SQLITE_DONE) {
    Log::Errorf("could not store preference \"{}\": {}", key, sqlite3_errmsg(db.get()));
    return;
  }
  if (!began) return;
  Pending write{std::string(key), std::string(kind), 0};
  if (const int* i = std::get_if<int>(&value)) write.value = *i;
  if (const double* d = std::get_if<double>(&value)) write.value = *d;
  if (const std::string_view* t = std::get_if<std::string_view>(&value)) write.value = std::string(*t);
  pending.push_back(std::move(write));
}

void PreferencesStore::Impl::Exec(const char* sql, const char* what) {
  if (sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    Log::Errorf("could not {} a preferences transaction: {}", what, sqlite3_errmsg(db.get()));
}

void PreferencesStore::Impl::Begin() {
  std::lock_guard lock(mutex);
  if (depth == 0) {
    // Without a database there is nothing to group; writes report their own failure.
    began = upsert && sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (upsert && !began)
      Log::Errorf("could not begin a preferences transaction: {}; its writes are kept one by one",
                  sqlite3_errmsg(db.get()));
  } else if (began) {
    Exec("SAVEPOINT nested", "nest");
  }
  marks.push_back(pending.size());
  ++depth;
}

void PreferencesStore::Impl::End(bool undo) {
  std::lock_guard lock(mutex);
  if (depth == 0) return;
  const std::size_t mark = marks.back();
  marks.pop_back();
  if (--depth > 0) {
    if (!began) return;
    if (undo) {
      Exec("ROLLBACK TO nested", "undo");
      pending.resize(mark);
    }
    Exec("RELEASE nested", "close");
    return;
  }
  if (!began) return;
  began = false;
  if (undo) {
    Exec("ROLLBACK", "undo");
  } else if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    KeepInMemory(sqlite3_errmsg(db.get()));
  }
  pending.clear();
}

void PreferencesStore::Impl::KeepInMemory(const std::string& error) {
  if (sqlite3_get_autocommit(db.get()) == 0) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  Impl memory;
  std::string reason;
  bool kept = memory.Connect(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason) == OpenStatus::Ok &&
              memory.CopyFrom(*this, reason);
  for (const Pending& write : pending) {
    if (!kept) break;
    Value value = 0;
    if (const int* i = std::get_if<int>(&write.value)) value = *i;
    if (const double* d = std::get_if<double>(&write.value)) value = *d;
    if (const std::string* t = std::get_if<std::string>(&write.value)) value = std::string_view(*t);
    kept = memory.StoreLocked(write.key, write.kind, value) == SQLITE_DONE;
    if (!kept) reason = sqlite3_errmsg(memory.db.get());
  }
  if (!kept) {
    Log::Errorf("could not commit preferences \"{}\": {}; the last action is lost ({})", path, error, reason);
    return;
  }
  Log::Errorf("could not commit preferences \"{}\": {}; this session's changes will not be kept", path, error);
  // Statements go before the connection they belong to: both sides are swapped whole.
  std::swap(db, memory.db);
  std::swap(select, memory.select);
  std::swap(has, memory.has);
  std::swap(upsert, memory.upsert);
  memory.upsert.reset();
  memory.has.reset();
  memory.select.reset();
  memory.db.reset();
  path.clear();
}

PreferencesStore::PreferencesStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferencesStore::~PreferencesStore() = default;

std::unique_ptr<PreferencesStore> PreferencesStore::OpenInMemory() {
  auto impl = std::make_unique<Impl>();
  std::string reason;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (impl->Connect(":memory:", flags, reason) != OpenStatus::Ok || impl->Configure(reason) != OpenStatus::Ok) {
    Log::Errorf("could not open an in-memory preferences store: {}", reason);
  }
  return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(impl)));
}

// A read-only look comes first: a read-write connection would already have rewritten a damaged file
// (journal mode) or dropped its -wal on close.
OpenStatus PreferencesStore::Impl::OpenFile(std::string& reason) {
  std::error_code ec;
  if (fs::exists(path, ec)) {
    Impl probe;
    const OpenStatus status = probe.Connect(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, reason);
    if (status != OpenStatus::Ok) return status;
  }
  // No-follow: a link swapped in after the check would make its target the profile.
  const OpenStatus status = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, reason);
  if (status != OpenStatus::Ok) return status;
  // SQLite quietly falls back to read-only when it may not write the file; every Set would fail.
  if (sqlite3_db_readonly(db.get(), "main") == 1) return OpenStatus::ReadOnly;
  return Configure(reason);
}

bool PreferencesStore::Impl::CopyFrom(const Impl& from, std::string& reason) {
  sqlite3_backup* backup = sqlite3_backup_init(db.get(), "main", from.db.get(), "main");
  if (!backup) {
    reason = sqlite3_errmsg(db.get());
    return false;
  }
  const int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errstr(rc);
    return false;
  }
  return Configure(reason) == OpenStatus::Ok;
}

// Read through a connection of its own: the read-write one may be unable to read a WAL file whose
// folder is read-only.
std::unique_ptr<PreferencesStore::Impl> PreferencesStore::Impl::ReadOnlyCopy(const std::string& file) {
  Impl source;
  auto memory = std::make_unique<Impl>();
  std::string reason;
  // A WAL file whose folder is read-only cannot get its shared-memory index, so SQLite refuses even
  // to read it; nobody can write there, so reading it as unchanging is safe.
  bool readable = source.Connect(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, reason) == OpenStatus::Ok;
  if (!readable)
    readable = source.Connect(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                              reason) == OpenStatus::Ok;
  if (readable && memory->Connect(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason) == OpenStatus::Ok &&
      memory->CopyFrom(source, reason))
    return memory;
  Log::Errorf("could not read the read-only preferences \"{}\": {}; starting empty", file, reason);
  return nullptr;
}

std::unique_ptr<PreferencesStore> PreferencesStore::Open(const std::string& dataDir) {
  // An unusable folder is said by whoever prepares it first.
  if (!OutsideFile::PrepareFolder(dataDir)) return OpenInMemory();
  const fs::path file = fs::path(dataDir) / kFileName;
  // SQLite would block for ever opening a FIFO, and a link would make its target the profile;
  // nothing but a regular file can be ours.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string kind = OutsideFile::NotRegular(file.string() + suffix);
    if (kind.empty()) continue;
    Log::Errorf("preferences \"{}{}\" are unreadable ({}); preferences will not be kept", file.string(), suffix, kind);
    return OpenInMemory();
  }
  auto impl = std::make_unique<Impl>();
  impl->path = file.string();
  std::string reason;
  OpenStatus status = impl->OpenFile(reason);
  if (status == OpenStatus::ReadOnly) {
    if (!OutsideFile::FolderFaultSaid(file))
      Log::Errorf("preferences \"{}\" are read-only; this session's changes will not be kept", impl->path);
    const std::string path = impl->path;
    impl.reset();  // its open connection would keep the read-only one from reading a WAL file
    auto copy = Impl::ReadOnlyCopy(path);
    return copy ? std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(copy))) : OpenInMemory();
  }
  if (status == OpenStatus::Corrupt) {
    impl = std::make_unique<Impl>();
    impl->path = file.string();
    std::string aside;
    if (!MoveAside(file, aside)) {
      Log::Errorf("preferences \"{}\" are unreadable ({}); preferences will not be kept", impl->path, reason);
      return OpenInMemory();
    }
    Log::Errorf("preferences \"{}\" were unreadable ({}); moved to \"{}\", starting fresh", impl->path, reason, aside);
    status = impl->OpenFile(reason);
  }
  if (status != OpenStatus::Ok) {
    Log::Errorf("could not open preferences \"{}\": {}; preferences will not be kept", impl->path, reason);
    return OpenInMemory();
  }
  return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(impl)));
}

namespace {

struct CurrentSlot {
  std::mutex mutex;
  std::unique_ptr<PreferencesStore> store;
};

CurrentSlot& Slot() {
  static CurrentSlot slot;
  return slot;
}

}  // namespace

PreferencesStore& PreferencesStore::Current() {
  CurrentSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.store) {
    Log::Warning("no preferences store was installed; using an in-memory one, nothing will be kept");
    slot.store = OpenInMemory();
  }
  return *slot.store;
}

void PreferencesStore::SetCurrent(std::unique_ptr<PreferencesStore> store) {
  CurrentSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.store = std::move(store);
}

void PreferencesStore::ResetCurrent() { SetCurrent(nullptr); }

int PreferencesStore::GetInt(std::string_view key, int def) const {
  return impl_->Read(key, "int", def, [this, key, def](sqlite3_stmt* s) {
    const sqlite3_int64 value = sqlite3_column_int64(s, 0);
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      return static_cast<int>(value);
    // Reads run every frame: one warning per key.
    if (impl_->outOfRangeLogged.emplace(key).second)
      Log::Warningf("preference \"{}\" holds {}, beyond the int range; using {}", key, value, def);
    return def;
  });
}

float PreferencesStore::GetFloat(std::string_view key, float def) const {
  return impl_->Read(key, "float", def, [](sqlite3_stmt* s) {
    // A hand-edited value beyond float range must not reach an undefined conversion.
    const double value = sqlite3_column_double(s, 0);
    constexpr double kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (value > kMax) return kInf;
    if (value < -kMax) return -kInf;
    return static_cast<float>(value);
  });
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view def) const {
  return impl_->Read(key, "string", std::string(def), [](sqlite3_stmt* s) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
    return text ? std::string(text, size) : std::string();
  });
}

void PreferencesStore::SetInt(std::string_view key, int value) { impl_->Store(key, "int", value); }

void PreferencesStore::SetFloat(std::string_view key, float value) {
  impl_->Store(key, "float", static_cast<double>(value));
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) { impl_->Store(key, "string", value); }

bool PreferencesStore::HasKey(std::string_view key) const { return impl_->Has(key); }

const std::string& PreferencesStore::Path() const { return impl_->path; }

PreferencesStore::Transaction::Transaction(PreferencesStore& store)
    : store_(store), uncaught_(std::uncaught_exceptions()) {
  store_.impl_->Begin();
}

PreferencesStore::Transaction::~Transaction() { store_.impl_->End(std::uncaught_exceptions() > uncaught_); }

}  // namespace engine
