/*
 * Runs each GET on a detached thread and lets another thread poll for the answer. Start counts the
 * request and launches Run, which collects the body through Append, checks for an abort through
 * Progress, and publishes the outcome by setting done_ as its last write to the object. The count
 * behind one mutex lets WaitAll sleep until no request is in flight.
 */
#include "crosspromotion/WebGet.h"

#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Brisalt::CrossPromotion {
namespace {

// Bounds what a promotion download may take: a clip of a few megabytes at most.
constexpr std::size_t kMaxBytes = 64u << 20;

// Counts the requests in flight for WaitAll.
struct InFlight {
    std::mutex mutex;
    std::condition_variable idle;
    int count = 0;
};
InFlight& Flight() {
    static InFlight f;
    return f;
}

std::size_t Append(char* data, std::size_t size, std::size_t n, void* user) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(user);
    const std::size_t bytes = size * n;
    // Returning fewer bytes than were offered makes curl give up, so with 67,108,860 bytes held a
    // block of 8 is refused whole and the request ends as ConnectionError.
    if (out->size() + bytes > kMaxBytes) return 0;  // ends the transfer with a write error
    out->insert(out->end(), data, data + bytes);
    return bytes;
}

int Progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

}  // namespace

std::shared_ptr<WebGet> WebGet::Start(std::string url) {
    // The static runs curl's global setup once, before the first worker exists.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
    std::shared_ptr<WebGet> get(new WebGet(std::move(url)));
    {
        // Counted before the thread starts; otherwise a WaitAll right after Start could see zero
        // and return early.
        std::lock_guard lock(Flight().mutex);
        ++Flight().count;
    }
    // The lambda's copy of the handle keeps the object alive until Run returns, even if the caller
    // drops its own.
    std::thread([get] { get->Run(); }).detach();
    return get;
}

WebGet::~WebGet() = default;

void WebGet::Run() {
    CURL* curl = curl_easy_init();
    std::string error;
    Result result = Result::ConnectionError;
    if (!curl) {
        error = "cannot start a transfer";
    } else {
        char reason[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // The first address may be a file, but a redirect may not lead to one.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &data_);
        // Curl calls Progress only while this is 0, so Abort depends on it.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
        const CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code_);
        if (rc != CURLE_OK) {
            // The buffer stays empty when curl has no detail to add; the general text for the code
            // then stands in.
            error = reason[0] ? reason : curl_easy_strerror(rc);
        } else if (code_ >= 400) {
            result = Result::ProtocolError;
            error = "HTTP/1.1 " + std::to_string(code_);
        } else {
            result = Result::Success;
        }
        curl_easy_cleanup(curl);
    }
    error_ = std::move(error);
    result_ = result;
    // The release store pairs with the acquire in isDone(), so a reader that sees true also sees
    // the result, error, code and body written above.
    done_.store(true, std::memory_order_release);
    std::lock_guard lock(Flight().mutex);
    if (--Flight().count == 0) Flight().idle.notify_all();
}

void WebGet::WaitAll() {
    std::unique_lock lock(Flight().mutex);
    Flight().idle.wait(lock, [] { return Flight().count == 0; });
}

}  // namespace Brisalt::CrossPromotion
