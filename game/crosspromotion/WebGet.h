#pragma once
// One HTTP(S) GET with libcurl on a worker thread of its own. The main thread polls isDone()
// (a routine waits on it) and then reads the answer; nothing is shared before that. Dropping
// the last handle, or Abort, stops the transfer, and its answer is never read.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brisalt::CrossPromotion {

class WebGet {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    // Starts the request at once.
    static std::shared_ptr<WebGet> Start(std::string url);
    ~WebGet();
    WebGet(const WebGet&) = delete;
    WebGet& operator=(const WebGet&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once isDone().
    Result result() const { return result_; }
    // Why it failed ("HTTP 404", curl's reason), once done.
    const std::string& error() const { return error_; }
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::string text() const { return {data_.begin(), data_.end()}; }
    long responseCode() const { return code_; }

    void Abort() { abort_.store(true); }
    // Blocks until every request started so far is done (tests step frames after it).
    static void WaitAll();

private:
    explicit WebGet(std::string url) : url_(std::move(url)) {}
    void Run();

    const std::string url_;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    Result result_ = Result::InProgress;
    std::string error_;
    std::vector<std::uint8_t> data_;
    long code_ = 0;
};

}  // namespace Brisalt::CrossPromotion
