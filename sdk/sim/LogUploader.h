#pragma once
// Posts the lines of an EventLog to a collector in batches, using the log itself as the queue.
// Beside the log, "<log>.sent" holds how many bytes of it the collector has accepted; it is
// replaced atomically (written aside, then renamed) after every accepted batch. So nothing is
// lost while offline (the lines wait in the log) and a restart sends only what follows the
// accepted bytes. Each batch is a POST of whole JSON lines (application/x-ndjson) with the
// header "X-Log-Range: FIRST-END" (byte offsets of the log as it is now).
//
// Delivery is at least once: a batch whose answer was lost (the program died before the rename,
// the connection broke after the collector stored it) is sent again, maybe cut differently.
// A collector drops the lines it has already seen by their "id".
//
// One batch is on the way at a time, read and sent in a background job. A failure waits 2 s,
// then twice as long after each further failure, up to 60 s, counted on the frame clock.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Loop.h"

namespace sdk {

class LogUploader final : public engine::Subsystem {
public:
    LogUploader(std::filesystem::path log, std::string url);
    ~LogUploader() override;
    LogUploader(const LogUploader&) = delete;
    LogUploader& operator=(const LogUploader&) = delete;

    // New lines were appended: send them when no batch is on the way and no back-off runs.
    void Poke();
    void EndFrame() override;

    static constexpr std::size_t kMaxBatchBytes = 256 * 1024;

    struct Stats {
        int batchesSent = 0;
        int failures = 0;
        std::uint64_t acceptedBytes = 0;  // the offset the collector has accepted
        bool busy = false;
    };
    const Stats& stats() const;

    // How many leading bytes of the log the collector has and may be dropped now; none while a
    // batch is on the way.
    std::optional<std::uint64_t> Droppable() const;
    // The log is about to lose its first `bytes` (at most the accepted ones): the stored offset
    // follows. False when it cannot be written.
    bool Cut(std::uint64_t bytes);
    const std::string& url() const { return url_; }

    // The offset stored beside `log` (0 when absent or unreadable).
    static std::uint64_t ReadSentOffset(const std::filesystem::path& log);

    struct State;

private:
    void Start();
    std::filesystem::path log_;
    std::string url_;
    std::shared_ptr<State> state_;
};

}  // namespace sdk
