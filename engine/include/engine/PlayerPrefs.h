#pragma once
// Persistent key-value preferences in an SQLite database (prefs.sqlite in the data folder).
// Every Set is its own committed transaction with synchronous=FULL, so a value that Set
// returned from survives the process dying at any later moment.
#include <string>
#include <string_view>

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

}  // namespace engine::PlayerPrefs
