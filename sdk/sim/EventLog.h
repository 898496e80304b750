#pragma once
// An append-only file of JSON lines that people and tools read: one object per line, each
// starting with "time" (UTC, ISO 8601 with milliseconds) and "id". A line is written with one
// write() so a crash leaves at most a torn last line, which the next run cuts off before
// appending. Errors of the disk are logged once and never reach the caller.
//
// The id is the device's id and the line's number, "DEVICE-N": unique for the device and the
// same however often the line is sent, so a collector drops a line it has seen by its id. The
// numbering goes on from the last line across restarts (the last line is never dropped).
//
// The file is bounded: once it is larger than `maxBytes`, the oldest lines are dropped until it
// is within three quarters of it, but only lines that `droppable` allows (an uploader allows the
// lines its collector accepted; without one, every line but the last may go). The lines kept are
// written aside and renamed over the file, after `beforeCut` was told how many bytes go.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sdk {

struct EventLogOptions {
    std::string deviceId;        // the ids' prefix; empty: ids are the bare numbers
    std::uint64_t maxBytes = 0;  // 0: no bound
};

class EventLog {
public:
    explicit EventLog(std::filesystem::path file, EventLogOptions options = {});
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Writes {"time": now, "id": next id, ...record's members}. Returns false when the line was
    // not written.
    bool Append(const nlohmann::ordered_json& record);
    const std::filesystem::path& path() const { return path_; }

    // Tests fix the clock.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };
    // How many leading bytes may be dropped now (a line boundary), or none while nothing may.
    // Unset: all of the file.
    std::function<std::optional<std::uint64_t>()> droppable;
    // Told the number of leading bytes about to be dropped, before the file is replaced; false
    // keeps the file as it is.
    std::function<bool(std::uint64_t)> beforeCut;

    static std::string IsoTime(std::chrono::system_clock::time_point t);
    // The number at the end of an id ("abc-12" -> 12), if it ends in one.
    static std::optional<std::uint64_t> IdNumber(std::string_view id);

private:
    bool Open();
    void Bound(std::uint64_t size);
    std::filesystem::path path_;
    EventLogOptions options_;
    int fd_ = -1;
    bool failed_ = false;
    std::uint64_t next_ = 1;  // the number of the next line's id
};

}  // namespace sdk
