/*
 * Plays the analytics service from a section of settings while keeping what the game sends. Calls
 * are recorded first, then the collection switch decides whether user data and events are stored
 * and written to the log, which in turn wakes the uploader. Remote values pass through two maps: a
 * successful fetch fills the fetched one, and activation copies it over the active one that
 * GetValue reads. Answers are deferred and tied to alive_, so a callback that captured this object
 * does nothing after its destruction.
 */
#include "sdk/analytics/AnalyticsSim.h"

#include <cmath>
#include <sstream>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "sdk/sim/Later.h"
#include "sdk/sim/SimReading.h"

namespace sdk {

namespace {
std::string BoolText(bool b) {
    return b ? "True" : "False";
}

// 17 significant digits are enough to tell any two doubles apart; whole numbers stay short (3600
// gives "3600"), while 0.1 gives "0.10000000000000001".
std::string NumberText(double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

}  // namespace

AnalyticsSim::AnalyticsSim(const SimSection& section, AnalyticsSimOptions options)
    : options_(std::move(options)) {
    section.WarnUnknown({"dependency_status", "collection_enabled", "fetch", "throttle_seconds",
                         "fetch_timeout_seconds", "token", "messages", "log_max_bytes"});
    const std::string status = section.GetString("dependency_status", "Available");
    const auto parsed = DependencyStatusFromString(status);
    // An unknown status name stops construction instead of falling back to a default.
    if (!parsed)
        throw std::runtime_error(section.Where("dependency_status") +
                                 " must name a dependency status, not '" + status + "'");
    dependency_ = *parsed;
    collection_ = section.GetBool("collection_enabled", true);
    fetchMode_ = section.GetChoice(
        "fetch", {"success", "error", "throttled", "invalid", "pending", "canceled"}, "success");
    // A month of throttling at most; a fetch always has a time limit (0 would be none).
    throttleSeconds_ = Seconds(section, "throttle_seconds", 3600, 30 * 86400);
    fetchTimeout_ = section.GetInt("fetch_timeout_seconds", 15, 1, 600);
    token_ = section.GetString("token", "sim-registration-token");
    messages_ = section.GetStringList("messages");
    const std::uint64_t maxBytes = LogMaxBytes(section);
    // Without a data folder there is neither log nor uploader, even when an upload address is set,
    // because the uploader reads the log's file.
    if (!options_.dataDir.empty()) {
        log_ = std::make_unique<EventLog>(options_.dataDir / "analytics.jsonl",
                                          EventLogOptions{options_.deviceId, maxBytes});
        if (!options_.uploadUrl.empty()) {
            uploader_ = std::make_unique<LogUploader>(log_->path(), options_.uploadUrl);
            // Only what the collector has may go.
            LogUploader* up = uploader_.get();
            // Both hooks hold a plain pointer to the uploader, so replacing or resetting uploader_
            // while the log lives means setting them again.
            log_->droppable = [up] { return up->Droppable(); };
            log_->beforeCut = [up](std::uint64_t bytes) { return up->Cut(bytes); };
        }
    }
}

AnalyticsSim::~AnalyticsSim() {
    // The request's callback captures this object, so an unfinished fetch is ended here.
    if (fetch_) fetch_.Abort();
}

void AnalyticsSim::Write(const nlohmann::ordered_json& record) {
    if (!log_) return;
    // The uploader is woken only when Append reports true.
    if (log_->Append(record) && uploader_) uploader_->Poke();
}

void AnalyticsSim::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done,
                                                const engine::Object* owner) {
    calls_.push_back("CheckAndFixDependenciesAsync");
    // Copied now, so the answer carries the status as it was at the time of the call.
    const DependencyStatus status = dependency_;
    Later([done = std::move(done), status] { done(status); }, alive_, owner);
}

std::string AnalyticsSim::DefaultAppName() {
    calls_.push_back("DefaultAppName");
    return "[DEFAULT]";
}

void AnalyticsSim::SetAnalyticsCollectionEnabled(bool enabled) {
    calls_.push_back("SetAnalyticsCollectionEnabled:" + BoolText(enabled));
    collection_ = enabled;
}

void AnalyticsSim::SetUserId(const std::string& id) {
    calls_.push_back("SetUserId:" + id);
    // With collection off the call stays in calls_, but the id kept earlier is left as it was and
    // no line is written.
    if (!collection_) return;
    userId_ = id;
    Write({{"kind", "user_id"}, {"name", "user_id"}, {"params", {{"value", id}}}});
}

void AnalyticsSim::SetUserProperty(const std::string& name, const std::string& value) {
    calls_.push_back("SetUserProperty:" + name + "=" + value);
    if (!collection_) return;
    userProperties_[name] = value;
    Write({{"kind", "user_property"}, {"name", name}, {"params", {{"value", value}}}});
}

void AnalyticsSim::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    calls_.push_back("LogEvent:" + name);
    if (!collection_) return;
    // The in-memory event keeps the parameters as passed, duplicates and order included; in the
    // JSON below, a repeated name keeps just its last value and type.
    events_.push_back({name, parameters});
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    nlohmann::ordered_json types = nlohmann::ordered_json::object();
    for (const Parameter& p : parameters) {
        // The visit stores each alternative as its own JSON type, so a text "3" and an integer 3
        // stay distinct in the line.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        types[p.name] = p.TypeName();
    }
    Write({{"kind", "event"}, {"name", name}, {"params", params}, {"types", types}});
}

// Successful finishes pass Invalid as the reason, so the reason is meaningful only beside a
// Failure status. A failed or pending fetch leaves the time of the last success in place.
void AnalyticsSim::FinishFetch(LastFetchStatus last, FetchFailureReason reason) {
    info_.lastFetchStatus = last;
    info_.lastFetchFailureReason = reason;
    if (last == LastFetchStatus::Success)
        info_.fetchTime = EventLog::IsoTime(std::chrono::system_clock::now());
}

std::optional<std::string> AnalyticsSim::ReadValues(std::string_view text,
                                                    std::map<std::string, std::string>& out) {
    // Remote values are flat: a deeper document is refused before it is built.
    nlohmann::json doc;
    try {
        // Two levels still let {"a":{"b":"c"}} through the parser, so that the check on each value
        // can name the offending key.
        doc = engine::Json::Parse(text, "", {.maxBytes = kMaxRemoteConfigBytes, .maxDepth = 2});
    } catch (const engine::JsonError& e) {
        // These branches recognise the parser's wording by its opening words; if that wording
        // changes, the cases fall through to the "not JSON" message.
        if (e.reason().starts_with("arrays and objects nested"))
            return " is nested too deeply: values must be texts";
        if (e.reason().starts_with("too big")) return " is " + e.reason();
        return " is not JSON (" + e.reason() + "; it starts '" + engine::Json::ShortText(text) + "')";
    }
    if (!doc.is_object()) return " must be a JSON object of texts, not a " + std::string(doc.type_name());
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string())
            return ": key '" + engine::Json::ShortText(key) + "' holds a " + std::string(value.type_name()) +
                   ", not a text";
        values[key] = value.get<std::string>();
    }
    // Handed over only after every value has passed, so a bad key late in the document leaves the
    // caller's map untouched.
    out = std::move(values);
    return std::nullopt;
}

bool AnalyticsSim::Parse(const engine::WebRequest& req, std::map<std::string, std::string>& out) const {
    // The address is redacted before it reaches the log.
    const std::string where = "remote configuration from " + engine::WebRequest::Redacted(req.url());
    if (req.result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogWarning(where + " failed: " + req.error() + "; the stored values stay");
        return false;
    }
    if (const auto problem = ReadValues(req.text(), out)) {
        engine::Debug::LogWarning(where + *problem + "; the stored values stay");
        return false;
    }
    return true;
}

void AnalyticsSim::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done,
                              const engine::Object* owner) {
    calls_.push_back("FetchAsync:" + NumberText(cacheExpirationSeconds));
    // The fetch information is updated before the caller is told, so done can already read the new
    // state through Info().
    auto finish = [this, done](TaskStatus status, LastFetchStatus last, FetchFailureReason reason) {
        FinishFetch(last, reason);
        if (done) done(status);
    };
    if (fetchMode_ != "success") {
        // These defaults serve the "error" mode as they stand; the other modes below change what
        // differs.
        TaskStatus status = TaskStatus::Faulted;
        LastFetchStatus last = LastFetchStatus::Failure;
        FetchFailureReason reason = FetchFailureReason::Error;
        if (fetchMode_ == "throttled") {
            reason = FetchFailureReason::Throttled;
            // Set during the call, although the failure status follows with the deferred answer.
            // The end is rounded to milliseconds: 1.5 seconds becomes 1500.
            info_.throttledEndTime = EventLog::IsoTime(
                std::chrono::system_clock::now() +
                std::chrono::milliseconds(static_cast<long long>(std::llround(throttleSeconds_ * 1000))));
        } else if (fetchMode_ == "invalid") {
            reason = FetchFailureReason::Invalid;
        } else if (fetchMode_ == "pending") {
            // The task itself completes here while the fetch information still says Pending, so a
            // caller has to look at both.
            status = TaskStatus::Completed;
            last = LastFetchStatus::Pending;
        } else if (fetchMode_ == "canceled") {
            status = TaskStatus::Canceled;
        }
        Later([finish, status, last, reason] { finish(status, last, reason); }, alive_, owner);
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    // With an expiration of 3600, a call 100 seconds after a successful fetch is answered without
    // a request; zero goes past this check. Such an answer leaves lastFetchAt_ alone, so repeated
    // calls do not stretch the window.
    if (hasFetched_ && cacheExpirationSeconds > 0 && now - lastFetchAt_ < cacheExpirationSeconds) {
        // Still fresh: answered from the values already fetched.
        Later(
            [finish] {
                finish(TaskStatus::Completed, LastFetchStatus::Success, FetchFailureReason::Invalid);
            },
            alive_, owner);
        return;
    }
    if (options_.remoteConfigUrl.empty()) {
        engine::Debug::LogWarning("remote configuration: no address is set; the stored values stay");
        Later([finish] { finish(TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error); },
              alive_, owner);
        return;
    }
    if (fetch_ && !fetch_.isDone()) fetch_.Abort();  // a newer fetch replaces the older
    fetch_ = engine::WebRequest::Get(options_.remoteConfigUrl);
    fetch_.SetTimeout(fetchTimeout_);
    fetch_.SetMaxResponseBytes(kMaxRemoteConfigBytes);
    fetch_.SetRequestHeader("Accept", "application/json");
    // This callback does not go through Later, so it carries its own weak reference and checks it
    // before touching any member.
    std::weak_ptr<int> alive = alive_;
    fetch_.SendWebRequest(
        [this, alive, finish](engine::WebRequest& req) {
            if (alive.expired()) return;
            std::map<std::string, std::string> values;
            // A failed read leaves fetched_, hasFetched_ and lastFetchAt_ as they were, so earlier
            // values can still be activated and keep their age.
            if (!Parse(req, values)) {
                finish(TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error);
                return;
            }
            fetched_ = std::move(values);
            hasFetched_ = true;
            lastFetchAt_ = engine::Time::realtimeSinceStartup();
            finish(TaskStatus::Completed, LastFetchStatus::Success, FetchFailureReason::Invalid);
        },
        owner);
}

void AnalyticsSim::ActivateAsync(std::function<void(bool)> done) {
    calls_.push_back("ActivateAsync");
    // Compared before the copy, which would make the maps equal. Activating twice after one fetch
    // therefore reports no change the second time, and before any successful fetch the answer is
    // false.
    const bool changed = hasFetched_ && active_ != fetched_;
    // The whole map is replaced, so a key missing from the newest fetch disappears from the active
    // values too.
    if (hasFetched_) active_ = fetched_;
    if (done) Later([done, changed] { done(changed); }, alive_);
}

ConfigValue AnalyticsSim::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    // An unknown key gives an empty text marked Static: BooleanValue reads it as false, while
    // LongValue and DoubleValue throw.
    if (it == active_.end()) return ConfigValue(key, "", ConfigValue::Source::Static);
    return ConfigValue(key, it->second, ConfigValue::Source::Remote);
}

void AnalyticsSim::SetTokenReceived(std::function<void(const std::string&)> handler,
                                    const engine::Object* owner) {
    calls_.push_back("SetTokenReceived");
    // The handler is not kept: it gets the configured token once for each registration, and none
    // when no token is configured.
    if (token_.empty() || !handler) return;
    Later([handler, token = token_] { handler(token); }, alive_, owner);
}

void AnalyticsSim::SetMessageReceived(std::function<void(const std::string&)> handler,
                                      const engine::Object* owner) {
    calls_.push_back("SetMessageReceived");
    if (!handler) return;
    // Each message gets its own deferred call, and registering again delivers the whole list again
    // to the new handler.
    for (const std::string& from : messages_) Later([handler, from] { handler(from); }, alive_, owner);
}

}  // namespace sdk
