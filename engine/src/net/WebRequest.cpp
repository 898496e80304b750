// One libcurl easy handle per transfer, made and freed on the worker that runs it. The worker
// fills a Response of its own; the main thread copies it into the request when it delivers, so
// no field is ever shared between threads while the transfer runs.
#include "engine/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine/Jobs.h"

namespace engine {

namespace {

// Filled by Perform and moved into State on delivery. It starts as InProgress, so a request
// without an outcome reports that.
struct Response {
    WebRequest::Result result = WebRequest::Result::InProgress;
    std::string error;
    long code = 0;
    // Keys are lower case: OnHeader stores them so, and GetResponseHeader lowers the name it looks
    // for.
    std::map<std::string, std::string> headers;
    std::string body;
};

// What the worker needs, copied when the request is sent.
struct Order {
    std::string method, url, body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Both limits are whole seconds; Perform turns them into milliseconds, so 30 becomes 30000.
    int timeout = 30;
    int connectTimeout = 10;
    // 8u << 20 is 8,388,608 bytes, or 8 MiB.
    std::size_t maxBytes = 8u << 20;
    int redirectLimit = 5;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// Borrows three objects that live in or above Perform's frame. libcurl calls the callbacks below
// from inside Run, on the same thread, so they need no lock.
struct Transfer {
    const Order* order;
    const Jobs::CancelToken* token;
    Response* response;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body stays within the limit. With a limit of 10 and 8 bytes
    // held, a chunk of 3 is refused whole because 11 > 10.
    if (t->response->body.size() + n > t->order->maxBytes) {
        // The write error alone would look like a failed connection; this flag lets Perform tell
        // the two apart.
        t->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    t->response->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    const std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        t->response->headers.clear();  // a new response after a redirect or a 100 Continue
        return n;
    }
    const auto colon = line.find(':');
    // Skips lines without a colon, such as the blank line that ends the headers.
    if (colon == std::string_view::npos) return n;
    const std::string name = Lower(Trim(line.substr(0, colon)));
    // Only the first colon splits the line, so a value may hold colons of its own.
    const std::string value = Trim(line.substr(colon + 1));
    if (name.empty()) return n;
    auto [it, inserted] = t->response->headers.try_emplace(name, value);
    // A repeated header is joined in order of arrival: values a and b are kept as "a, b".
    if (!inserted) it->second += ", " + value;
    return n;
}

// A non-zero return makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->token->cancelled() ? 1 : 0;
}

// How long the transfer waits on its sockets before it looks at the token again: a cancelled
// transfer ends within this, whatever the server does.
constexpr int kSliceMs = 10;

// The transfer driven through a multi handle, so that waiting never outlasts a slice.
CURLcode Run(CURL* curl, const Jobs::CancelToken& token) {
    // The multi handle belongs to this function; the easy handle stays with the caller, who must
    // still free it.
    CURLM* multi = curl_multi_init();
    if (!multi || curl_multi_add_handle(multi, curl) != CURLM_OK) {
        if (multi) curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    CURLcode code = CURLE_OK;
    for (int running = 1; running;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // Tested before the token, so a transfer that has just finished keeps its own result even
        // if a cancel arrives now.
        if (!running) break;
        if (token.cancelled()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_poll(multi, nullptr, 0, kSliceMs, nullptr) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
    }
    // curl_multi_perform reports only faults of the multi handle. The outcome of the transfer
    // itself, such as a refused connection, comes as a message; without this loop it would be
    // returned as CURLE_OK.
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) code = msg->data.result;
    // The easy handle has to leave the multi handle before either one is cleaned up.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return code;
}

// Sets up one easy handle, lets Run drive it and turns the outcome into a Result. Failures are
// reported in the Response, and the handle and header list are freed before the outcome is sorted.
Response Perform(const Order& order, const Jobs::CancelToken& token) {
    Response response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.result = WebRequest::Result::ConnectionError;
        response.error = "libcurl could not start a transfer";
        return response;
    }
    Transfer transfer{&order, &token, &response};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : order.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, order.url.c_str());
    // Keeps libcurl from using signals for time-outs, which would not work with transfers on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A transfer given up while its name lookup runs leaves that lookup to end on its own
    // thread instead of waiting for it.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a file may be asked for directly, but a redirect cannot lead
    // to one.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0 redirects are not followed, and a 302 comes back as a Success with its
    // code and headers.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, order.redirectLimit > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(order.redirectLimit));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(order.timeout) * 1000L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(order.connectTimeout) * 1000L);
    // Stops early when the announced size is already over the limit; OnBody counts what really
    // arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(order.maxBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // the size limit counts decoded bytes
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // Progress calls are off by default; without this OnProgress would not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (order.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size is given because the body may contain zero bytes, at which libcurl would
        // otherwise stop measuring.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order.body.size()));
        // libcurl keeps this pointer and copies nothing, so order.body must stay unchanged until
        // Run returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, order.body.data());
    }

    const CURLcode code = Run(curl, token);
    // Must be read before the handle is cleaned up. It stays 0 when no response code arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.code);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // Tested first, because the stop made by OnBody also gives a code other than CURLE_OK and
    // would pass for a ConnectionError.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.result = WebRequest::Result::DataProcessingError;
        response.error = "the answer is larger than " + std::to_string(order.maxBytes) + " bytes";
        response.body.clear();
    } else if (code != CURLE_OK) {
        response.result = WebRequest::Result::ConnectionError;
        // libcurl does not fill the buffer for every error, so the general text for the code steps
        // in.
        response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    } else if (response.code >= 400) {
        // Headers and body are kept, so the caller can read the server's error page.
        response.result = WebRequest::Result::ProtocolError;
        response.error = "HTTP " + std::to_string(response.code);
    } else {
        response.result = WebRequest::Result::Success;
    }
    if (order.url.starts_with("file:")) response.headers.clear();
    return response;
}

void GlobalInit() {
    static std::once_flag once;
    // If the lambda throws, the flag stays unset and the next request tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl cannot start");
    });
}

// Gives the accessors that return a reference something lasting to refer to when the handle is
// empty.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

// Shared by the copies of a WebRequest, so they see the same progress. A job on a worker gets a
// copy of the order and does not touch this.
struct WebRequest::State {
    Order order;
    bool sent = false;
    bool done = false;
    Response response;
    Jobs::Job job;
};

namespace {
// Used by the calls that change or send a request. The plain getters accept an empty handle and
// return neutral values instead.
WebRequest::State& Require(const std::shared_ptr<WebRequest::State>& s) {
    if (!s) throw std::logic_error("WebRequest: an empty request handle was used");
    return *s;
}
}  // namespace

WebRequest WebRequest::Get(std::string url) {
    // Post comes through here too, so libcurl is initialised before either kind of request can be
    // sent.
    GlobalInit();
    WebRequest r;
    r.state_ = std::make_shared<State>();
    r.state_->order.method = "GET";
    r.state_->order.url = std::move(url);
    return r;
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    WebRequest r = Get(std::move(url));
    r.state_->order.method = "POST";
    r.state_->order.body = std::move(body);
    r.SetRequestHeader("Content-Type", std::move(contentType));
    return r;
}

// Drops user data, query and fragment, leaving a text fit for messages: after the scheme,
// u:p@h/a?k=1 becomes h/a.
std::string WebRequest::Redacted(std::string_view url) {
    std::string_view rest = url;
    std::string out;
    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        out = std::string(rest.substr(0, scheme + 3));
        rest.remove_prefix(scheme + 3);
        const auto hostEnd = rest.find_first_of("/?#");
        const std::string_view authority = rest.substr(0, hostEnd);
        // Takes the last @ before the path, since a password may hold one itself; an @ in the path
        // is left alone.
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    }
    out += std::string(rest.substr(0, rest.find_first_of("?#")));
    return out;
}

void WebRequest::SetTimeout(int seconds) {
    // Negative values become 0, which libcurl takes as no time limit.
    Require(state_).order.timeout = std::max(0, seconds);
}
void WebRequest::SetConnectTimeout(int seconds) {
    // 0 does not mean unlimited here: libcurl falls back to its own default for connecting.
    Require(state_).order.connectTimeout = std::max(0, seconds);
}
void WebRequest::SetMaxResponseBytes(std::size_t bytes) {
    Require(state_).order.maxBytes = bytes;
}
void WebRequest::SetRedirectLimit(int redirects) {
    Require(state_).order.redirectLimit = std::max(0, redirects);
}
void WebRequest::SetRequestHeader(std::string name, std::string value) {
    // A header must be one line: a line break inside would start a header of the caller's data.
    auto clean = [](std::string& s) { std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; }); };
    clean(name);
    clean(value);
    Require(state_).order.headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SendWebRequest(std::function<void(WebRequest&)> completed, const Object* owner) {
    State& s = Require(state_);
    if (s.sent) throw std::logic_error("WebRequest: " + s.order.url + " was already sent");
    // Stays set, so a request is sent once at most. The job copies the order below, and setters
    // called later do not reach it.
    s.sent = true;
    // The job keeps the request alive, so a caller may let go of its handle after sending.
    s.job = Jobs::Run([order = s.order](const Jobs::CancelToken& token) { return Perform(order, token); },
                      [state = state_, completed = std::move(completed)](Response response) {
                          state->response = std::move(response);
                          // Set before the callback, so that code there already sees a finished
                          // request. A job that Jobs::Deliver drops does not get here.
                          state->done = true;
                          if (completed) {
                              WebRequest self;
                              self.state_ = state;
                              completed(self);
                          }
                      },
                      owner);
}

void WebRequest::SendBlocking(const Jobs::CancelToken* token) {
    State& s = Require(state_);
    if (s.sent) throw std::logic_error("WebRequest: " + s.order.url + " was already sent");
    s.sent = true;
    // Stands in when the caller passes no token, since Perform needs one to look at.
    const Jobs::CancelToken never;
    // Runs the whole transfer on the calling thread; no job and no callback are involved.
    s.response = Perform(s.order, token ? *token : never);
    s.done = true;
}

void WebRequest::Abort() {
    State& s = Require(state_);
    // A finished request keeps its response.
    if (s.done) return;
    s.job.Cancel();
    // Set here because Jobs::Deliver skips cancelled jobs, so no delivery would mark the request
    // as done.
    s.done = true;
    s.response = {};
    s.response.result = Result::ConnectionError;
    s.response.error = "Request aborted";
}

bool WebRequest::isSent() const {
    return state_ && state_->sent;
}
bool WebRequest::isDone() const {
    return state_ && state_->done;
}
WebRequest::Result WebRequest::result() const {
    return state_ ? state_->response.result : Result::InProgress;
}
const std::string& WebRequest::url() const {
    return state_ ? state_->order.url : Empty();
}
const std::string& WebRequest::method() const {
    return state_ ? state_->order.method : Empty();
}
const std::string& WebRequest::error() const {
    return state_ ? state_->response.error : Empty();
}
long WebRequest::responseCode() const {
    return state_ ? state_->response.code : 0;
}
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    if (!state_) return {};
    auto it = state_->response.headers.find(Lower(name));
    return it == state_->response.headers.end() ? std::string() : it->second;
}
const std::map<std::string, std::string>& WebRequest::GetResponseHeaders() const {
    static const std::map<std::string, std::string> none;
    return state_ ? state_->response.headers : none;
}
const std::string& WebRequest::text() const {
    // The reference points into the shared state: delivery or Abort replaces the text behind it.
    return state_ ? state_->response.body : Empty();
}
std::vector<std::uint8_t> WebRequest::data() const {
    const std::string& b = text();
    return {b.begin(), b.end()};
}

std::string WebRequest::EscapeURL(std::string_view text) {
    std::string out;
    // Needed because curl_easy_escape takes a length of 0 as a request to call strlen, and a view
    // need not end in a zero byte.
    if (text.empty()) return out;
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) throw std::bad_alloc();
    out = escaped;
    // The text was allocated by libcurl and has to go back through curl_free.
    curl_free(escaped);
    return out;
}

std::optional<std::int64_t> WebRequest::ParseDate(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // curl_getdate needs a terminated string, which a view does not promise.
    const std::string copy(text);
    const std::time_t t = curl_getdate(copy.c_str(), nullptr);
    constexpr std::time_t kEndOf9999 = 253402300799;
    // curl_getdate returns -1 for text it cannot read, so dates before 1970 give nothing as well.
    if (t < 0 || t > kEndOf9999) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

}  // namespace engine
