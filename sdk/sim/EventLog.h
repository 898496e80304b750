#pragma once
// An append-only file of JSON lines that people and tools read: one object per line, each
// starting with "time" (UTC, ISO 8601 with milliseconds). A line is written with one write()
// so a crash leaves at most a torn last line, which the next run cuts off before appending.
// Errors of the disk are logged once and never reach the caller.
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

class EventLog {
public:
    explicit EventLog(std::filesystem::path file);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Writes {"time": now, ...record's members}. Returns false when the line was not written.
    bool Append(const nlohmann::ordered_json& record);
    const std::filesystem::path& path() const { return path_; }

    // Tests fix the clock.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };

    static std::string IsoTime(std::chrono::system_clock::time_point t);

private:
    bool Open();
    std::filesystem::path path_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace sdk
