#include "sdk/sim/LogUploader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>

#include "engine/Jobs.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

namespace sdk {

namespace fs = std::filesystem;

// Held by a shared pointer so that a job's completion can tell, through a weak one, whether the
// uploader still exists.
struct LogUploader::State {
    Stats stats;
    float retryAt = 0;  // frame clock, real seconds
    // Zero means no retry is scheduled; otherwise the current wait in seconds, which also tells
    // EndFrame that a retry is due at retryAt.
    float backoff = 0;
    // Poke arrived while a batch was on the way, so its lines may lie beyond what that batch read.
    bool pendingPoke = false;
    // Limits a run of failures to one warning and lets the next success report the recovery.
    bool warned = false;
    engine::Jobs::Job job;
};

namespace {

fs::path SentFile(const fs::path& log) {
    return fs::path(log.string() + ".sent");
}

// Written aside and renamed over the old file: a reader sees the old or the new offset.
bool WriteSentOffset(const fs::path& log, std::uint64_t offset) {
    const fs::path file = SentFile(log);
    const fs::path tmp = fs::path(file.string() + ".tmp");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string text = std::to_string(offset) + "\n";
    // The data is synced before the rename, so the new name does not come to stand for contents
    // that have not reached the disk.
    const bool ok =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

struct Outcome {
    bool sent = false;     // a batch was accepted
    bool nothing = false;  // no whole line waits
    bool more = false;     // lines remain after this batch
    std::uint64_t end = 0;
    std::string error;
};

Outcome SendNextBatch(const fs::path& log, const std::string& url, const engine::Jobs::CancelToken& token) {
    Outcome out;
    std::ifstream in(log, std::ios::binary);
    if (!in) {
        out.nothing = true;
        return out;
    }
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(in.tellg());
    std::uint64_t start = LogUploader::ReadSentOffset(log);
    if (start > size) start = 0;  // the log was replaced by a shorter one: it is all new
    // An offset inside a line (the log was bounded and the program died between moving the
    // offset back and replacing the log): that line was sent already, the next one starts
    // after it.
    if (start > 0 && start < size) {
        char before = '\n';
        in.seekg(static_cast<std::streamoff>(start - 1));
        if (in.get(before) && before != '\n') {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            start = in.eof() ? size : static_cast<std::uint64_t>(in.tellg());
        }
        in.clear();
    }
    const std::uint64_t want = std::min<std::uint64_t>(size - start, LogUploader::kMaxBatchBytes);
    std::string chunk(want, '\0');
    in.seekg(static_cast<std::streamoff>(start));
    in.read(chunk.data(), static_cast<std::streamsize>(want));
    chunk.resize(static_cast<std::size_t>(in.gcount()));
    auto lastNewline = chunk.rfind('\n');
    if (lastNewline == std::string::npos) {
        // A line longer than a batch still has to go, alone.
        if (want == LogUploader::kMaxBatchBytes) {
            std::string rest;
            std::getline(in, rest);
            chunk += rest + "\n";
            lastNewline = chunk.size() - 1;
        } else {
            out.nothing = true;
            return out;
        }
    }
    chunk.resize(lastNewline + 1);
    const std::uint64_t end = start + chunk.size();

    engine::WebRequest req = engine::WebRequest::Post(url, chunk, "application/x-ndjson");
    req.SetRequestHeader("X-Log-Range", std::to_string(start) + "-" + std::to_string(end));
    req.SetTimeout(30);
    req.SetMaxResponseBytes(64 * 1024);
    req.SendBlocking(&token);
    if (req.result() != engine::WebRequest::Result::Success) {
        out.error = req.error();
        return out;
    }
    if (!WriteSentOffset(log, end)) {
        out.error = "cannot write " + SentFile(log).string();
        return out;
    }
    out.sent = true;
    out.end = end;
    out.more = end < size;
    return out;
}

}  // namespace

std::uint64_t LogUploader::ReadSentOffset(const fs::path& log) {
    std::ifstream in(SentFile(log));
    std::string text;
    if (!(in >> text)) return 0;
    std::uint64_t v = 0;
    // The whole word must be a number: "12x" parses as 12 but leaves a character over, so it is
    // refused and reading restarts at 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Debug::LogWarning(SentFile(log).string() +
                                  ": not an offset; the whole log will be sent again");
        return 0;
    }
    return v;
}

LogUploader::LogUploader(fs::path log, std::string url)
    : log_(std::move(log)), url_(std::move(url)), state_(std::make_shared<State>()) {
    state_->stats.acceptedBytes = ReadSentOffset(log_);
    engine::Loop::AddSubsystem(this);
}

// Leaves the loop first, so EndFrame is no longer called, then cancels the job. The State goes
// with the members, which turns a late completion into a no-op.
LogUploader::~LogUploader() {
    engine::Loop::RemoveSubsystem(this);
    state_->job.Cancel();
}

const LogUploader::Stats& LogUploader::stats() const {
    return state_->stats;
}

std::optional<std::uint64_t> LogUploader::Droppable() const {
    if (state_->stats.busy) return std::nullopt;
    return state_->stats.acceptedBytes;
}

bool LogUploader::Cut(std::uint64_t bytes) {
    Stats& s = state_->stats;
    if (s.busy || bytes > s.acceptedBytes) return false;
    if (!WriteSentOffset(log_, s.acceptedBytes - bytes)) return false;
    s.acceptedBytes -= bytes;
    return true;
}

void LogUploader::Poke() {
    State& s = *state_;
    if (s.stats.busy) {
        s.pendingPoke = true;
        return;
    }
    // A poke during back-off can be dropped: the lines are in the log, and the retry from EndFrame
    // reads the log afresh.
    if (s.backoff > 0 && engine::Time::realtimeSinceStartup() < s.retryAt) return;
    Start();
}

void LogUploader::EndFrame() {
    State& s = *state_;
    if (!s.stats.busy && s.backoff > 0 && engine::Time::realtimeSinceStartup() >= s.retryAt) Start();
}

// Callers make sure no batch is running. Clearing pendingPoke is right here because the new job
// measures the log again and so sees the lines of earlier pokes.
void LogUploader::Start() {
    State& s = *state_;
    s.stats.busy = true;
    s.pendingPoke = false;
    std::weak_ptr<State> weak = state_;
    s.job = engine::Jobs::Run(
        [log = log_, url = url_](const engine::Jobs::CancelToken& token) {
            return SendNextBatch(log, url, token);
        },
        [weak, this](Outcome o) {
            // This check must come before any use of `this`, since the completion may arrive after
            // the uploader was destroyed.
            std::shared_ptr<State> state = weak.lock();
            if (!state) return;  // the uploader is gone
            state->stats.busy = false;
            if (!o.error.empty()) {
                ++state->stats.failures;
                // Successive failures wait 2, 4, 8, 16, 32 and then 60 seconds, as 64 is capped.
                state->backoff = state->backoff == 0 ? 2.0f : std::min(60.0f, state->backoff * 2);
                state->retryAt = engine::Time::realtimeSinceStartup() + state->backoff;
                if (!state->warned)
                    engine::Debug::LogWarning("analytics upload to " + engine::WebRequest::Redacted(url_) +
                                              " failed (" + o.error + "); the events wait in " +
                                              log_.string());
                state->warned = true;
                return;
            }
            if (state->warned)
                engine::Debug::Log("analytics upload to " + engine::WebRequest::Redacted(url_) +
                                   " works again");
            state->warned = false;
            state->backoff = 0;
            if (o.sent) {
                ++state->stats.batchesSent;
                state->stats.acceptedBytes = o.end;
            }
            // Goes on until the log is drained. If just an unfinished line remains, the next job
            // finds no newline, reports nothing to send, and the chain ends.
            if (o.more || state->pendingPoke) Start();
        });
}

}  // namespace sdk
