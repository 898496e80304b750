#include "sdk/sim/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/Log.h"

namespace sdk {

EventLog::EventLog(std::filesystem::path file) : path_(std::move(file)) {}

EventLog::~EventLog() {
    if (fd_ >= 0) ::close(fd_);
}

std::string EventLog::IsoTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    long frac = static_cast<long>(ms % 1000);
    if (frac < 0) {
        frac += 1000;
        --secs;
    }
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, frac);
    return buf;
}

bool EventLog::Open() {
    if (fd_ >= 0) return true;
    if (failed_) return false;
    std::error_code ec;
    if (!path_.parent_path().empty()) std::filesystem::create_directories(path_.parent_path(), ec);
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        failed_ = true;
        engine::Debug::LogWarning(path_.string() + ": cannot be opened: " + std::strerror(errno));
        return false;
    }
    // Cut a torn last line (the program died in the middle of a write): it is not a record.
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    if (size > 0) {
        char last = '\n';
        if (::pread(fd_, &last, 1, size - 1) == 1 && last != '\n') {
            off_t keep = size - 1;
            char c = 0;
            while (keep > 0 && ::pread(fd_, &c, 1, keep - 1) == 1 && c != '\n') --keep;
            if (::ftruncate(fd_, keep) == 0)
                engine::Debug::LogWarning(path_.string() + ": a torn last line of " +
                                          std::to_string(size - keep) + " bytes was cut off");
        }
    }
    return true;
}

bool EventLog::Append(const nlohmann::ordered_json& record) {
    if (!Open()) return false;
    nlohmann::ordered_json line = {{"time", IsoTime(clock())}};
    for (const auto& [k, v] : record.items())
        if (k != "time") line[k] = v;
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const ssize_t n = ::write(fd_, text.data(), text.size());
    if (n != static_cast<ssize_t>(text.size())) {
        engine::Debug::LogWarning(path_.string() + ": a line could not be written: " +
                                  (n < 0 ? std::strerror(errno) : "the disk is full"));
        if (n > 0) {
            // Never leave half a line behind: the next line would be glued to it.
            const off_t end = ::lseek(fd_, 0, SEEK_END);
            if (::ftruncate(fd_, end - n) != 0) failed_ = true;
        }
        return false;
    }
    return true;
}

}  // namespace sdk
