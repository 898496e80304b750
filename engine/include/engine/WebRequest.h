#pragma once
// HTTP(S) and file:// requests, performed by libcurl on a background job (engine/Jobs.h).
//
//   engine::WebRequest req = engine::WebRequest::Get("https://example.org/config.json");
//   req.SetRequestHeader("Accept", "application/json");
//   req.SetTimeout(10);
//   req.SendWebRequest([](engine::WebRequest& r) {  // main thread, a later frame
//       if (r.result() == engine::WebRequest::Result::Success) Use(r.text());
//       else engine::Debug::LogWarning(r.url() + ": " + r.error());
//   }, this);
//
// A WebRequest is a handle: copies name the same request. It is sent at most once. Only
// http, https and file addresses are accepted; redirects are followed (at most
// `redirectLimit`) to http and https only, so a remote answer can never make the request read
// a local file. file:// answers have no status line: responseCode() is 0 and there are no
// headers. The response is read on the worker; every accessor is for the main thread. An
// address that comes from outside the program (remote values, a catalogue) is admitted by
// engine/AddressPolicy.h first, and its admitted form is what is sent.
//
// Waiting on the network never outlasts a few milliseconds at a time, so a cancelled or aborted
// transfer ends at once, even in its name lookup.
//
// To let a newer request of the same kind replace an older one, keep the current request and
// Abort() it before sending the next: an aborted request delivers nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Jobs.h"

namespace engine {
class Object;

class WebRequest {
public:
    enum class Result {
        InProgress,           // not sent, or sent and not delivered yet
        Success,              // an answer arrived: status below 400, or a file was read
        ConnectionError,      // no answer: bad address, refused, timed out, aborted, file missing
        ProtocolError,        // the server answered with status 400 or above (body kept)
        DataProcessingError,  // the answer was larger than the size limit
    };

    static WebRequest Get(std::string url);
    // `contentType` goes out as the Content-Type header.
    static WebRequest Post(std::string url, std::string body, std::string contentType = "application/json");

    // Settings; changing them after SendWebRequest has no effect.
    void SetTimeout(int seconds);                 // the whole transfer; 0: no limit. Default 30
    void SetConnectTimeout(int seconds);          // default 10
    void SetMaxResponseBytes(std::size_t bytes);  // default 8 MiB
    void SetRedirectLimit(int redirects);         // default 5
    void SetRequestHeader(std::string name, std::string value);

    // Starts the transfer on a worker. `completed` runs once on the main thread in a later
    // frame, unless the request is aborted or `owner` (when given) is destroyed first.
    void SendWebRequest(std::function<void(WebRequest&)> completed = nullptr, const Object* owner = nullptr);
    // Performs the transfer on the calling thread and returns when it is done: for work that
    // already runs in a background job (pass its token, so cancelling the job stops the
    // transfer) and for tools. No other thread may use the request meanwhile.
    void SendBlocking(const Jobs::CancelToken* token = nullptr);
    // Stops the transfer; completed never runs. The request then reads as done, with
    // ConnectionError and "Request aborted".
    void Abort();

    bool isSent() const;
    bool isDone() const;
    Result result() const;
    const std::string& url() const;
    const std::string& method() const;
    // libcurl's text for connection errors, "HTTP <code>" for protocol errors, the size limit
    // for data errors; empty on success.
    const std::string& error() const;
    long responseCode() const;
    // Case-insensitive; repeated headers are joined with ", ". Empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    // Names in lower case.
    const std::map<std::string, std::string>& GetResponseHeaders() const;
    const std::string& text() const;  // the body as received
    std::vector<std::uint8_t> data() const;

    // `url` without its user name, password, query and fragment: what may be logged of an
    // address whose query or user part can carry a key.
    static std::string Redacted(std::string_view url);
    // `text` with every byte but letters, digits and "-._~" written as %XX, as a part of an
    // address (a query value) needs.
    static std::string EscapeURL(std::string_view text);
    // The moment an HTTP date names ("Tue, 05 Mar 2024 01:00:00 GMT", or one of the older forms
    // servers still send), in seconds since 1970 UTC; none when the text is not a date, or names
    // one outside 1970 to 9999 (a hostile server's year would overflow any clock's ticks).
    static std::optional<std::int64_t> ParseDate(std::string_view text);

    WebRequest() = default;  // an empty handle; assign a Get or Post to it
    explicit operator bool() const { return static_cast<bool>(state_); }

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
