#include "sdk/sim/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <string_view>

#include "engine/Json.h"
#include "engine/Log.h"

namespace sdk {

namespace {

// Reads `size` bytes at `offset`; shorter only at the end of the file.
std::string ReadAt(int fd, std::uint64_t offset, std::size_t size) {
    std::string out(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, out.data() + got, size - got, static_cast<off_t>(offset + got));
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

// The number of the id of one line of the log, if it has one.
std::optional<std::uint64_t> LineIdNumber(std::string_view line) {
    try {
        const nlohmann::json j = engine::Json::Parse(line, "", {.maxBytes = line.size(), .maxDepth = 32});
        const auto id = j.find("id");
        if (j.is_object() && id != j.end() && id->is_string())
            return EventLog::IdNumber(id->get<std::string>());
    } catch (const engine::JsonError&) {
    }
    return std::nullopt;
}

bool SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

EventLog::EventLog(std::filesystem::path file, EventLogOptions options)
    : path_(std::move(file)), options_(std::move(options)) {}

std::optional<std::uint64_t> EventLog::IdNumber(std::string_view id) {
    const std::size_t at = id.find_last_not_of("0123456789") + 1;  // npos + 1 == 0: all digits
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(id.data() + at, id.data() + id.size(), n);
    if (at == id.size() || ec != std::errc() || end != id.data() + id.size()) return std::nullopt;
    return n;
}

EventLog::~EventLog() {
    if (fd_ >= 0) ::close(fd_);
}

std::string EventLog::IsoTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    long frac = static_cast<long>(ms % 1000);
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ms gives 0 s and -1
    // ms, which becomes -1 s and 999 ms, printed as 23:59:59.999 of the day before.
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
    ::unlink((path_.string() + ".tmp").c_str());  // left by a crash while the file was bounded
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
    // The numbering goes on from the last line. A log without ids (older than them) or whose
    // last line cannot be read is searched whole for its highest number.
    const auto end = static_cast<std::uint64_t>(std::max<off_t>(0, ::lseek(fd_, 0, SEEK_END)));
    if (end > 0) {
        constexpr std::size_t kTail = 1 << 20;
        const std::uint64_t from = end > kTail ? end - kTail : 0;
        const std::string tail = ReadAt(fd_, from, static_cast<std::size_t>(end - from));
        // The last line starts after the line break before the file's last byte.
        std::size_t lineStart = 0;
        bool whole = from == 0;
        if (const std::size_t nl = tail.size() < 2 ? std::string::npos : tail.rfind('\n', tail.size() - 2);
            nl != std::string::npos) {
            lineStart = nl + 1;
            whole = true;
        }
        std::optional<std::uint64_t> last;
        if (whole) last = LineIdNumber(std::string_view(tail).substr(lineStart));
        if (!last) {
            std::uint64_t highest = 0;
            std::string carry;
            for (std::uint64_t at = 0; at < end; at += kTail) {
                carry += ReadAt(fd_, at, kTail);
                std::size_t begin = 0;
                for (std::size_t nl; (nl = carry.find('\n', begin)) != std::string::npos; begin = nl + 1)
                    highest = std::max(
                        highest, LineIdNumber(std::string_view(carry).substr(begin, nl - begin)).value_or(0));
                carry.erase(0, begin);
                if (carry.size() > 4 * kTail) carry.clear();  // no line of ours is that long
            }
            last = highest;
        }
        next_ = *last + 1;
    }
    return true;
}

void EventLog::Bound(std::uint64_t size) {
    // Down to three quarters of the bound, so the file is rewritten once for every quarter of
    // it that is appended, never at every line.
    const std::uint64_t keep = options_.maxBytes / 4 * 3;
    if (size <= keep) return;
    const std::optional<std::uint64_t> allowed = droppable ? droppable() : std::optional(size);
    if (!allowed || *allowed < size - keep) return;
    // The first line that starts within the part kept; never past the last line.
    const std::string rest = ReadAt(fd_, size - keep - 1, static_cast<std::size_t>(keep + 1));
    if (rest.size() != keep + 1) return;
    const std::size_t first = rest.find('\n');
    const std::size_t lastStart = rest.size() < 2 ? 0 : rest.rfind('\n', rest.size() - 2);
    if (first == std::string::npos || lastStart == std::string::npos || first > lastStart) return;
    std::uint64_t cut = size - keep + first;
    if (cut > *allowed) return;
    const std::string_view kept = std::string_view(rest).substr(first + 1);

    const std::filesystem::path tmp = std::filesystem::path(path_.string() + ".tmp");
    const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return;
    const bool written =
        ::write(out, kept.data(), kept.size()) == static_cast<ssize_t>(kept.size()) && ::fsync(out) == 0;
    ::close(out);
    // The uploader's offset goes back first: a crash before the rename then only sends some
    // lines again, never skips any.
    if (!written || (beforeCut && !beforeCut(cut)) || !SyncFolder(path_) ||
        ::rename(tmp.c_str(), path_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return;
    }
    ::close(fd_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        failed_ = true;
        engine::Debug::LogWarning(path_.string() + ": cannot be opened again: " + std::strerror(errno));
    }
}

bool EventLog::Append(const nlohmann::ordered_json& record) {
    if (!Open()) return false;
    const std::string id =
        options_.deviceId.empty() ? std::to_string(next_) : options_.deviceId + "-" + std::to_string(next_);
    nlohmann::ordered_json line = {{"time", IsoTime(clock())}, {"id", id}};
    for (const auto& [k, v] : record.items())
        if (k != "time" && k != "id") line[k] = v;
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
    ++next_;
    if (options_.maxBytes > 0) {
        const off_t size = ::lseek(fd_, 0, SEEK_END);
        if (size > 0 && static_cast<std::uint64_t>(size) > options_.maxBytes)
            Bound(static_cast<std::uint64_t>(size));
    }
    return true;
}

}  // namespace sdk
