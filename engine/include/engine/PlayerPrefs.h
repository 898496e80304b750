#pragma once
// Persistent key-value preferences in an SQLite database (prefs.sqlite in the data folder).
// Every Set is its own committed transaction with synchronous=FULL, so a value that Set
// returned from survives the process dying at any later moment.
//
// A file that is not a database, is damaged or holds a table of another shape is moved aside
// on first use ("prefs.sqlite.corrupt-<yyyymmdd-hhmmss>", the reason logged as an error) and
// new, empty preferences started, so the program still runs. Other failures (no room, no
// permission) throw std::runtime_error naming the file.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine::PlayerPrefs {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();
// Kept for callers written against engines that buffer; every Set is already durable.
void Save();
// Closes the database; the next call reopens it in the current data folder.
void Close();

// Called once each change is on disk, with its key (empty for DeleteAll); kill tests stop the
// process there. Returns the previous hook; nullptr removes it.
using CommitHook = std::function<void(std::string_view key)>;
CommitHook SetCommitHook(CommitHook hook);

// Every value of the preferences file `file`, for tools that only look: nothing is written in
// its folder (SQLite's side files are made on a private copy) and a damaged file is left where
// it is. Nothing when the file does not exist; throws std::runtime_error naming it when it
// cannot be read.
using Value = std::variant<int, float, std::string>;
std::optional<std::map<std::string, Value>> ReadFile(const std::filesystem::path& file);

}  // namespace engine::PlayerPrefs
