#include "engine/settings/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
// Browser files live in memory until copied to the page's IndexedDB (the page's
// script does it, one copy at a time): after every write, so a reload or a closed tab keeps it.
void PersistToBrowserStorage() {
  EM_ASM(if (Module.persistStorage) Module.persistStorage(););
}
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
void PersistToBrowserStorage() {}
#endif

constexpr const char* kFileName = "settings.sqlite";
// Long enough to ride out a tool's short write, short enough not to stall the game.
constexpr int kBusyTimeoutMs = 100;

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
struct ConnectionCloser {
  void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Troubles of the disk, the folder or another program, which say nothing about the file itself:
// it is kept and read as far as it can be. Every other failure is the file's own (SQLite calls
// it corrupt, not a database, or of an unsupported format, or it holds tables not ours).
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
      return false;
    default:
      return true;
  }
}

// Byte 18 of a database header: the format version a writer must know. SQLite writes 1 (rollback
// journal) or 2 (WAL); a later number opens read-only for good, whatever the disk allows. 0 when
// the file is too short to have a header.
int HeaderWriteVersion(const std::string& path) {
  constexpr std::streamoff kWriteVersionOffset = 18;
  std::ifstream in(path, std::ios::binary);
  in.seekg(kWriteVersionOffset);
  const int byte = in.get();
  return byte == std::char_traits<char>::eof() ? 0 : byte;
}

// Column text with its length, so texts holding a zero byte come back whole.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

// The -wal and -shm files that lie beside settings.sqlite before we touch it.
struct Companions {
  bool wal = false;
  bool shm = false;
};

Companions FindCompanions(const fs::path& file) {
  return {Exists(WithSuffix(file, "-wal")), Exists(WithSuffix(file, "-shm"))};
}

// Moves settings.sqlite and the companions it had to the first free
// settings.sqlite.damaged-N; gives the new name, or "" with `error` set.
std::string MoveAside(const fs::path& file, Companions had, std::string& error) {
  fs::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, ".damaged-" + std::to_string(n));
    if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) && !Exists(WithSuffix(target, "-shm"))) break;
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  for (const auto& [suffix, existed] : {std::pair{"-wal", had.wal}, std::pair{"-shm", had.shm}}) {
    const fs::path from = WithSuffix(file, suffix);
    if (!Exists(from)) continue;
    if (existed) fs::rename(from, WithSuffix(target, suffix), ec);
    // Empty ones made by our own check are noise; a stale log left beside the
    // fresh database would be replayed into it.
    if (!existed || ec) fs::remove(from, ec);
  }
  return target.filename().string();
}

}  // namespace

struct SettingsStore::Db {
  Connection connection;  // declared first so it closes after the statements are finalized
  Statement upsert;
  Statement eraseAll;
  Statement readBack;
  int errorCode = SQLITE_OK;  // of the last failure
  std::string error;

  // Opens `path` and checks it is a usable settings database; on success fills `values`.
  bool Open(const std::string& path, bool onDisk, std::map<std::string, SettingValue>& values) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection.reset(raw);
    if (rc != SQLITE_OK) return Fail();
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the checks pass, closing must not fold a -wal into the file or delete it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Every check comes before anything writes, so a damaged file is moved aside as it was found.
    if (!IntegrityCheck()) return false;
    // Read-only because of its own header, not the disk: no write would ever stick, so it is
    // the file's trouble (moved aside, its settings carried over), like an unknown schema format.
    if (onDisk && sqlite3_db_readonly(raw, "main") == 1) {
      const int writeVersion = HeaderWriteVersion(path);
      if (writeVersion > 2) {
        errorCode = SQLITE_ERROR;
        error = "its header asks for a later format, read here but never written: write version " +
                std::to_string(writeVersion);
        return false;
      }
    }
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs("
              "key TEXT PRIMARY KEY, is_text INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)"))
      return false;
    // Preparing these also proves an existing table has the columns and key we need.
    if (!Prepare("INSERT INTO prefs(key, is_text, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) "
                 "ON CONFLICT(key) DO UPDATE SET is_text = excluded.is_text, "
                 "ivalue = excluded.ivalue, svalue = excluded.svalue",
                 upsert) ||
        !Prepare("DELETE FROM prefs", eraseAll) ||
        // Past the index, from the table itself: a misdirecting index would vouch for its own mistake.
        !Prepare("SELECT is_text, ivalue, svalue FROM prefs NOT INDEXED WHERE key = ?1", readBack))
      return false;
    std::map<std::string, SettingValue> loaded;
    if (!Load(loaded)) return false;
    // WAL with FULL sync: each write is on the disk when it returns, at about 0.3 ms.
    // The browser's file system has no shared memory for WAL: a rollback journal there.
    if (onDisk && !Exec(kJournalMode)) return false;
    if (!Exec("PRAGMA synchronous=FULL")) return false;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    values = std::move(loaded);
    return true;
  }

  bool Upsert(const std::string& key, const SettingValue& value) {
    sqlite3_stmt* s = upsert.get();
    // SQLITE_STATIC is safe: the bindings are cleared before the strings can go away.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, value.isText ? 1 : 0);
    if (value.isText) {
      sqlite3_bind_null(s, 3);
      sqlite3_bind_text(s, 4, value.s.data(), static_cast<int>(value.s.size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_int64(s, 3, value.i);
      sqlite3_bind_null(s, 4);
    }
    return Run(s);
  }

  bool EraseAll() { return Run(eraseAll.get()); }

  // Reads `key` back as the file now holds it: a write that landed elsewhere shows here.
  bool ReadsBack(const std::string& key, const SettingValue& value) {
    sqlite3_stmt* s = readBack.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bool same = false;
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      ++rows;
      const bool isText = sqlite3_column_int(s, 0) != 0;
      same = isText == value.isText && (isText ? ColumnText(s, 2) == value.s : sqlite3_column_int64(s, 1) == value.i);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) return Fail();
    if (rows == 1 && same) return true;
    errorCode = SQLITE_CORRUPT;
    error = "\"" + key + "\" reads back " + (rows == 1 ? "a different value" : std::to_string(rows) + " times");
    return false;
  }

  // Reads every row it can from `path` without writing anything, not even a log; the later of two
  // rows with one key wins. For files that cannot be opened for writing, or are damaged.
  static std::map<std::string, SettingValue> Salvage(const std::string& path) {
    std::map<std::string, SettingValue> values;
    std::string file;  // the path as a URI's file name
    for (const char c : path) {
      if (c == '%')
        file += "%25";
      else if (c == '?')
        file += "%3f";
      else if (c == '#')
        file += "%23";
      else
        file += c;
    }
    for (const std::string& uri : {"file:" + file + "?mode=ro", "file:" + file + "?immutable=1"}) {
      Db db;
      sqlite3* raw = nullptr;
      const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      db.connection.reset(raw);
      if (rc != SQLITE_OK) continue;
      Statement select;
      if (!db.Prepare("SELECT key, is_text, ivalue, svalue FROM prefs ORDER BY rowid", select)) continue;
      db.LoadRows(select.get(), values);
      if (db.errorCode == SQLITE_OK) break;
    }
    return values;
  }

 private:
  bool Fail() {
    errorCode = sqlite3_extended_errcode(connection.get());
    error = sqlite3_errmsg(connection.get());
    return false;
  }

  bool Exec(const char* sql) {
    return sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
  }

  bool Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK || Fail();
  }

  // integrity_check, not quick_check: only it compares the key index with the table, and a
  // broken index sends writes to the wrong row. A file this small checks in well under a millisecond.
  bool IntegrityCheck() {
    Statement check;
    if (!Prepare("PRAGMA integrity_check", check)) return false;
    std::string problem;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
      const std::string row = ColumnText(check.get(), 0);
      if (row != "ok" && problem.empty()) problem = row;
    }
    if (rc != SQLITE_DONE) return Fail();
    if (problem.empty()) return true;
    errorCode = SQLITE_CORRUPT;
    error = "integrity_check: " + problem;
    return false;
  }

  bool Load(std::map<std::string, SettingValue>& loaded) {
    Statement select;
    if (!Prepare("SELECT key, is_text, ivalue, svalue FROM prefs", select)) return false;
    return LoadRows(select.get(), loaded);
  }

  bool LoadRows(sqlite3_stmt* select, std::map<std::string, SettingValue>& loaded) {
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      if (sqlite3_column_type(select, 0) == SQLITE_NULL) continue;
      SettingValue value;
      value.isText = sqlite3_column_int(select, 1) != 0;
      if (value.isText)
        value.s = ColumnText(select, 3);
      else
        value.i = sqlite3_column_int64(select, 2);
      loaded[ColumnText(select, 0)] = std::move(value);
    }
    return rc == SQLITE_DONE || Fail();
  }

  bool Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || Fail();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
  }
};

SettingsStore::SettingsStore(LogFn log) : log_(std::move(log)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& dir, LogFn log) {
  std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(log)));
  const std::string keptNot = "; settings will not be kept this session";
  std::error_code ec;
  fs::create_directories(dir, ec);
  const fs::path file = dir / kFileName;
  store->file_ = file;
  const Companions had = FindCompanions(file);
  auto db = std::make_unique<Db>();
  if (db->Open(file.string(), true, store->values_)) {
    store->db_ = std::move(db);
    return store;
  }
  const std::string reason = db->error;
  const bool damaged = IsDamage(db->errorCode) && Exists(file);
  db.reset();  // closed before its files are read or moved

  if (!damaged) {
    // Kept exactly as it is: this run plays from what it holds and stores again once it can.
    store->values_ = Db::Salvage(file.string());
    store->failing_ = true;  // this line says it for every write until the disk allows again
    store->Log(std::string("settings: cannot write ") + kFileName + " (" + reason + "); playing from the " +
               std::to_string(store->values_.size()) + " settings it holds, storing again once it can");
    return store;
  }
  const std::string damagedLine = std::string("settings: ") + kFileName + " was damaged (" + reason + ")";
  std::map<std::string, SettingValue> salvaged = Db::Salvage(file.string());
  std::string moveError;
  const std::string movedTo = MoveAside(file, had, moveError);
  if (movedTo.empty()) {
    store->Log(damagedLine + " and could not be moved aside (" + moveError + ")" + keptNot);
    store->file_.clear();
    store->UseMemoryDatabase();
    store->values_ = std::move(salvaged);
    return store;
  }
  db = std::make_unique<Db>();
  if (!db->Open(file.string(), true, store->values_)) {
    store->Log(damagedLine + "; moved to " + movedTo + " but a fresh one could not be started (" + db->error +
               "); storing again once it can");
    store->values_ = std::move(salvaged);
    for (const auto& [key, value] : store->values_) store->unsaved_.insert(key);
    store->failing_ = true;
    return store;
  }
  store->db_ = std::move(db);
  // What could still be read goes into the fresh file: nothing readable is thrown away.
  store->values_ = std::move(salvaged);
  for (const auto& [key, value] : store->values_) store->unsaved_.insert(key);
  const size_t recovered = store->values_.size();
  store->Flush();
  store->Log(damagedLine + "; moved to " + movedTo + " and started fresh" +
             (recovered ? ", keeping the " + std::to_string(recovered) + " settings it still held" : ""));
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory(LogFn log) {
  std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(log)));
  store->UseMemoryDatabase();
  return store;
}

void SettingsStore::UseMemoryDatabase() {
  values_.clear();
  auto db = std::make_unique<Db>();
  if (db->Open(":memory:", false, values_))
    db_ = std::move(db);
  else
    Log("settings: cannot open a memory database (" + db->error + ")");
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || it->second.isText) return defaultValue;
  // Only another tool could have stored a wider number; clamp rather than wrap.
  return static_cast<int>(std::clamp<long long>(it->second.i, INT_MIN, INT_MAX));
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->second.isText) return defaultValue;
  return it->second.s;
}

bool SettingsStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  Write(key, SettingValue{false, value, ""});
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Write(key, SettingValue{true, 0, value});
}

void SettingsStore::Write(const std::string& key, const SettingValue& value) {
  values_[key] = value;  // kept even if the disk refuses it, so the game goes on
  unsaved_.insert(key);
  Store("\"" + key + "\"");
}

void SettingsStore::DeleteAll() {
  values_.clear();
  unsaved_.clear();
  eraseUnsaved_ = true;
  Store("the erasing of every setting");
}

void SettingsStore::Store(const std::string& what) {
  if (Flush()) {
    failing_ = false;
    PersistToBrowserStorage();
    return;
  }
  if (failing_) return;  // said once; every later write retries quietly
  failing_ = true;
  Log("settings: could not store " + what + " (" + (db_ ? db_->error : lastError_) +
      "); keeping it for this session and storing it once the disk allows");
}

bool SettingsStore::Flush() {
  if (!db_ && !Reopen()) return false;
  if (eraseUnsaved_) {
    if (!db_->EraseAll()) return false;
    eraseUnsaved_ = false;
    if (onEraseAll) onEraseAll();
  }
  while (!unsaved_.empty()) {
    const std::string key = *unsaved_.begin();
    const auto it = values_.find(key);
    if (it != values_.end()) {
      if (!db_->Upsert(key, it->second)) return false;
      if (!db_->ReadsBack(key, it->second)) {
        Rebuild();
        return false;
      }
    }
    unsaved_.erase(key);
    if (it != values_.end() && onWrite) onWrite(key, it->second);
  }
  return true;
}

bool SettingsStore::Reopen() {
  if (file_.empty()) return false;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  auto db = std::make_unique<Db>();
  std::map<std::string, SettingValue> onDisk;
  if (!db->Open(file_.string(), true, onDisk)) {
    lastError_ = db->error;
    return false;
  }
  db_ = std::move(db);
  // What was read at the start is on the disk already unless it was changed since.
  for (const auto& [key, value] : values_) {
    const auto it = onDisk.find(key);
    if (it == onDisk.end() || it->second.isText != value.isText || it->second.i != value.i || it->second.s != value.s)
      unsaved_.insert(key);
  }
  if (!eraseUnsaved_)
    for (const auto& [key, value] : onDisk)
      if (!values_.count(key)) values_[key] = value;  // written meanwhile by someone else: keep it
  Log(std::string("settings: ") + kFileName + " can be written again");
  return true;
}

void SettingsStore::Rebuild() {
  const std::string why = db_->error;
  if (file_.empty()) return;  // a memory database has nothing to move aside
  db_.reset();
  const Companions had = FindCompanions(file_);
  std::string moveError;
  const std::string movedTo = MoveAside(file_, had, moveError);
  for (const auto& [key, value] : values_) unsaved_.insert(key);
  eraseUnsaved_ = false;
  lastError_ = why;
  Log(std::string("settings: ") + kFileName + " went wrong while playing (" + why + "); " +
      (movedTo.empty() ? "it could not be moved aside (" + moveError + ")" : "moved to " + movedTo) +
      "; every setting is written into a fresh one");
  failing_ = true;  // the caller's write is not stored yet
  if (!movedTo.empty() && Reopen()) Flush();
}

std::map<std::string, SettingValue> SettingsStore::All() const {
  return values_;
}

void SettingsStore::Log(const std::string& line) const {
  if (log_) log_(line);
}

std::string SettingsStore::IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    else
      result = std::string("cannot read: ") + sqlite3_errmsg(db);
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace engine
