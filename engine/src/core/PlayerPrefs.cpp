#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/Paths.h"

namespace engine::PlayerPrefs {
namespace {

// One table; integers, floats and texts kept in their own column so each reads back exactly.
struct Db {
    sqlite3* db = nullptr;
    std::filesystem::path path;

    ~Db() { Close(); }
    void Close() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }
    void Fail(const std::string& what) const {
        throw std::runtime_error(path.string() + ": " + what + ": " +
                                 (db ? sqlite3_errmsg(db) : "no database"));
    }
    void Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "?";
            sqlite3_free(err);
            throw std::runtime_error(path.string() + ": " + msg);
        }
    }
    sqlite3* Get() {
        const auto want = Paths::DataDir() / "prefs.sqlite";
        if (db && want == path) return db;
        Close();
        path = want;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) Fail("cannot open preferences");
        sqlite3_busy_timeout(db, 2000);
        // WAL with FULL sync: a committed Set is on disk before it returns.
        Exec(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
            " i INTEGER, f REAL, s TEXT)");
        return db;
    }
};

Db& TheDb() {
    static Db d;
    return d;
}

struct Stmt {
    sqlite3_stmt* st = nullptr;
    Stmt(const char* sql) {
        if (sqlite3_prepare_v2(TheDb().Get(), sql, -1, &st, nullptr) != SQLITE_OK)
            TheDb().Fail("bad statement");
    }
    ~Stmt() { sqlite3_finalize(st); }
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

enum Kind { kInt = 0, kFloat = 1, kString = 2 };

bool Lookup(std::string_view key, Stmt& st) {
    st.Text(1, key);
    return st.Step();
}
}  // namespace

bool HasKey(std::string_view key) {
    Stmt st("SELECT 1 FROM prefs WHERE key=?");
    return Lookup(key, st);
}

int GetInt(std::string_view key, int defaultValue) {
    Stmt st("SELECT i FROM prefs WHERE key=? AND kind=0");
    return Lookup(key, st) ? sqlite3_column_int(st.st, 0) : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue) {
    Stmt st("SELECT f FROM prefs WHERE key=? AND kind=1");
    return Lookup(key, st) ? static_cast<float>(sqlite3_column_double(st.st, 0)) : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    Stmt st("SELECT s FROM prefs WHERE key=? AND kind=2");
    if (!Lookup(key, st)) return std::string(defaultValue);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st.st, 0))) : std::string();
}

void SetInt(std::string_view key, int value) {
    Stmt st(
        "INSERT INTO prefs(key,kind,i) VALUES(?,0,?) ON CONFLICT(key) DO UPDATE SET "
        "kind=0,i=excluded.i,f=NULL,s=NULL");
    st.Text(1, key);
    sqlite3_bind_int(st.st, 2, value);
    st.Step();
}

void SetFloat(std::string_view key, float value) {
    Stmt st(
        "INSERT INTO prefs(key,kind,f) VALUES(?,1,?) ON CONFLICT(key) DO UPDATE SET "
        "kind=1,f=excluded.f,i=NULL,s=NULL");
    st.Text(1, key);
    sqlite3_bind_double(st.st, 2, static_cast<double>(value));
    st.Step();
}

void SetString(std::string_view key, std::string_view value) {
    Stmt st(
        "INSERT INTO prefs(key,kind,s) VALUES(?,2,?) ON CONFLICT(key) DO UPDATE SET "
        "kind=2,s=excluded.s,i=NULL,f=NULL");
    st.Text(1, key).Text(2, value);
    st.Step();
}

void DeleteKey(std::string_view key) {
    Stmt st("DELETE FROM prefs WHERE key=?");
    st.Text(1, key);
    st.Step();
}

void DeleteAll() {
    Stmt st("DELETE FROM prefs");
    st.Step();
}

void Save() {}

void Close() {
    TheDb().Close();
}

}  // namespace engine::PlayerPrefs
