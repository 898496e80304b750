#include "engine/PlayerPrefs.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine::PlayerPrefs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
    " i INTEGER, f REAL, s TEXT)";
// Every column the statements below use; a table of another shape fails to prepare this.
constexpr const char* kShapeCheck = "SELECT key, kind, i, f, s FROM prefs LIMIT 0";

// What SQLite says when a file is not one of ours to read: not a database, a damaged one, or a
// database whose prefs table has another shape. Other failures (no room, no permission) are
// reported as they are and the file is left where it is.
bool Unreadable(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
}

struct OpenError : std::runtime_error {
    OpenError(const std::string& what, int code) : std::runtime_error(what), code(code) {}
    int code;
};

void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw OpenError(msg, rc);
    }
}

// Opens `path`, creating it when missing, and checks it holds our table and is not damaged.
sqlite3* OpenChecked(const fs::path& path, int flags) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw OpenError(msg, rc);
    }
    try {
        sqlite3_busy_timeout(db, 2000);
        // The checks read only, so a file that fails them is moved aside exactly as it was.
        std::string verdict;
        char* err = nullptr;
        rc = sqlite3_exec(
            db, "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                if (values[0]) *static_cast<std::string*>(out) += values[0];
                return 0;
            },
            &verdict, &err);
        if (rc != SQLITE_OK) {
            std::string msg = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            throw OpenError(msg, rc);
        }
        if (verdict != "ok") throw OpenError("damaged: " + verdict.substr(0, 200), SQLITE_CORRUPT);
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'", -1,
                                &st, nullptr);
        const bool haveTable = rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) throw OpenError(sqlite3_errmsg(db), rc);
        if (haveTable) {
            rc = sqlite3_prepare_v2(db, kShapeCheck, -1, &st, nullptr);
            sqlite3_finalize(st);
            if (rc != SQLITE_OK)
                throw OpenError(std::string("not our preferences: ") + sqlite3_errmsg(db), rc);
        }
        // WAL with FULL sync: a committed Set is on disk before it returns.
        Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL");
        Exec(db, kSchema);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

// Every row of an open preferences database; throws std::runtime_error with SQLite's message.
std::map<std::string, Value, std::less<>> ReadAll(sqlite3* db) {
    std::map<std::string, Value, std::less<>> out;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, i, f, s FROM prefs", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!key) continue;
        Value& v = out[std::string(key, static_cast<size_t>(sqlite3_column_bytes(st, 0)))];
        switch (sqlite3_column_int(st, 1)) {
            case 0:
                v = sqlite3_column_int(st, 2);
                break;
            case 1:
                v = static_cast<float>(sqlite3_column_double(st, 3));
                break;
            default: {
                const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
                v = s ? std::string(s, static_cast<size_t>(sqlite3_column_bytes(st, 4))) : std::string();
            }
        }
        rc = SQLITE_OK;
    }
    const std::string msg = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(msg);
    return out;
}

CommitHook& Hook() {
    static CommitHook hook;
    return hook;
}

// One table; integers, floats and texts kept in their own column so each reads back exactly.
// Every value is also kept in memory, read once when the file opens: the game reads its
// settings every frame, and a query per read cost more than the physics step. The game is the
// only writer, and a write reaches the file before the copy in memory changes.
struct Db {
    sqlite3* db = nullptr;
    fs::path path;
    unsigned choice = 0;
    std::map<std::string, Value, std::less<>> values;

    ~Db() { Close(); }
    void Close() {
        if (db) sqlite3_close(db);
        db = nullptr;
        values.clear();
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(path.string() + ": " + what + ": " +
                                 (db ? sqlite3_errmsg(db) : "no database"));
    }
    sqlite3* Get() {
        // Runs on every read: the folder's name is looked at again only once it was chosen again.
        if (db && choice == Paths::DataDirChoice()) return db;
        const fs::path want = Paths::DataDirPath() / kFileName;
        choice = Paths::DataDirChoice();
        if (db && want == path) return db;
        Close();
        path = Paths::DataDir() / kFileName;
        try {
            db = OpenChecked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        } catch (const OpenError& e) {
            if (!Unreadable(e.code))
                throw std::runtime_error(path.string() + ": cannot open preferences: " + e.what());
            // Like a damaged save: keep the file for a look later, start afresh, go on.
            const fs::path aside = Paths::MoveAside(path);
            std::error_code ec;
            fs::rename(fs::path(path.string() + "-wal"), fs::path(aside.string() + "-wal"), ec);
            fs::remove(fs::path(path.string() + "-shm"), ec);
            Debug::LogError(path.string() + " cannot be read (" + e.what() + "); moved aside to " +
                            aside.filename().string() + " and new preferences started");
            try {
                db = OpenChecked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            } catch (const OpenError& again) {
                throw std::runtime_error(path.string() + ": cannot open preferences: " + again.what());
            }
        }
        try {
            values = ReadAll(db);
        } catch (const std::runtime_error& e) {
            Close();
            throw std::runtime_error(path.string() + ": cannot read preferences: " + e.what());
        }
        return db;
    }
};

Db& TheDb() {
    static Db d;
    return d;
}

struct Stmt {
    sqlite3_stmt* st = nullptr;
    explicit Stmt(const char* sql) {
        if (sqlite3_prepare_v2(TheDb().Get(), sql, -1, &st, nullptr) != SQLITE_OK)
            TheDb().Fail("bad statement");
    }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& Text(int i, std::string_view v) {
        sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool Step() {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) TheDb().Fail("step failed");
        return false;
    }
};

// Removes the folder on scope exit.
struct ScratchDir {
    fs::path path;
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// The value kept for `key` when it holds a T; null otherwise.
template <typename T>
const T* Kept(std::string_view key) {
    Db& d = TheDb();
    d.Get();
    const auto it = d.values.find(key);
    return it == d.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Writes through the file first, then the copy in memory, then tells the hook.
void Store(std::string_view key, Stmt& st, std::optional<Value> value) {
    st.Step();
    Db& d = TheDb();
    if (value)
        d.values.insert_or_assign(std::string(key), std::move(*value));
    else if (const auto it = d.values.find(key); it != d.values.end())
        d.values.erase(it);
    if (const CommitHook& hook = Hook()) hook(key);
}

}  // namespace

bool HasKey(std::string_view key) {
    Db& d = TheDb();
    d.Get();
    return d.values.find(key) != d.values.end();
}

int GetInt(std::string_view key, int defaultValue) {
    const int* v = Kept<int>(key);
    return v ? *v : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue) {
    const float* v = Kept<float>(key);
    return v ? *v : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Kept<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void SetInt(std::string_view key, int value) {
    Stmt st(
        "INSERT INTO prefs(key,kind,i) VALUES(?,0,?) ON CONFLICT(key) DO UPDATE SET "
        "kind=0,i=excluded.i,f=NULL,s=NULL");
    st.Text(1, key);
    sqlite3_bind_int(st.st, 2, value);
    Store(key, st, Value(value));
}

void SetFloat(std::string_view key, float value) {
    Stmt st(
        "INSERT INTO prefs(key,kind,f) VALUES(?,1,?) ON CONFLICT(key) DO UPDATE SET "
        "kind=1,f=excluded.f,i=NULL,s=NULL");
    st.Text(1, key);
    sqlite3_bind_double(st.st, 2, static_cast<double>(value));
    Store(key, st, Value(value));
}

void SetString(std::string_view key, std::string_view value) {
    Stmt st(
        "INSERT INTO prefs(key,kind,s) VALUES(?,2,?) ON CONFLICT(key) DO UPDATE SET "
        "kind=2,s=excluded.s,i=NULL,f=NULL");
    st.Text(1, key).Text(2, value);
    Store(key, st, Value(std::string(value)));
}

void DeleteKey(std::string_view key) {
    Stmt st("DELETE FROM prefs WHERE key=?");
    st.Text(1, key);
    Store(key, st, std::nullopt);
}

void DeleteAll() {
    Stmt st("DELETE FROM prefs");
    st.Step();
    TheDb().values.clear();
    if (const CommitHook& hook = Hook()) hook({});
}

void Save() {}

void Close() {
    TheDb().Close();
}

CommitHook SetCommitHook(CommitHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

std::optional<std::map<std::string, Value>> ReadFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    // SQLite writes beside any database it opens (its -shm and -wal files), even to read it, and
    // a -wal file may hold the last changes. So both are read from a private copy.
    const std::string& program = Paths::ProgramName();
    std::string pattern =
        (fs::temp_directory_path() / ((program.empty() ? "" : program + "-") + "prefs-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error(file.string() + ": no scratch folder to read it in: " +
                                 std::error_code(errno, std::generic_category()).message());
    ScratchDir scratch{pattern};
    const fs::path copy = scratch.path / kFileName;
    fs::copy_file(file, copy, ec);
    if (ec) throw std::runtime_error(file.string() + ": cannot be read: " + ec.message());
    const fs::path wal(file.string() + "-wal");
    if (fs::exists(wal, ec)) {
        fs::copy_file(wal, fs::path(copy.string() + "-wal"), ec);
        if (ec) throw std::runtime_error(wal.string() + ": cannot be read: " + ec.message());
    }
    sqlite3* db = nullptr;
    try {
        db = OpenChecked(copy, SQLITE_OPEN_READWRITE);
    } catch (const OpenError& e) {
        throw std::runtime_error(file.string() + " cannot be read (" + e.what() + ")");
    }
    try {
        auto all = ReadAll(db);
        sqlite3_close(db);
        return std::map<std::string, Value>(std::make_move_iterator(all.begin()),
                                            std::make_move_iterator(all.end()));
    } catch (const std::runtime_error& e) {
        sqlite3_close(db);
        throw std::runtime_error(file.string() + " cannot be read (" + e.what() + ")");
    }
}

}  // namespace engine::PlayerPrefs
