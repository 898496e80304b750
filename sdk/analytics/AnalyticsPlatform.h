#pragma once
// The analytics platform as the game sees it: one vendor's analytics (events with typed
// parameters, user properties, a user id, a collection switch), its dependency check, its
// remote configuration (fetch, activation, last-fetch information, typed values) and its push
// messaging. Every asynchronous answer arrives on the main thread in a later frame, and not at
// all once the `owner` passed with the request is destroyed.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class Object;
}

namespace sdk {

// An event parameter: a text, a 64-bit integer or a double.
struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    // "string", "long" or "double".
    std::string_view TypeName() const;
    bool operator==(const Parameter&) const = default;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
std::string_view ToString(DependencyStatus s);
std::optional<DependencyStatus> DependencyStatusFromString(std::string_view name);

// How a fetch task ended.
enum class TaskStatus { Canceled, Faulted, Completed };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::string throttledEndTime;  // UTC, ISO 8601; set when throttled
    std::string fetchTime;         // UTC, ISO 8601, of the last successful fetch; empty before
};

// A value that cannot be read in the asked form. The message names the key and the text.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One remote value. A key the server does not hold reads as the empty text.
class ConfigValue {
public:
    enum class Source { Static, Remote };
    ConfigValue(std::string key, std::string text, Source source);

    const std::string& StringValue() const { return text_; }
    // True for 1, true, t, yes, y, on; false for 0, false, f, no, n, off and the empty text
    // (letter case is ignored). Anything else throws ConversionError.
    bool BooleanValue() const;
    // A decimal number in the invariant form (point for decimals, optional exponent,
    // surrounding blanks allowed). Empty or other texts throw ConversionError.
    double DoubleValue() const;
    // A whole number (optional sign, digits, surrounding blanks). A fraction throws.
    std::int64_t LongValue() const;
    Source source() const { return source_; }
    const std::string& key() const { return key_; }

private:
    [[noreturn]] void Fail(std::string_view form) const;
    std::string key_, text_;
    Source source_;
};

class AnalyticsPlatform {
public:
    virtual ~AnalyticsPlatform() = default;

    // The platform's standard event for an app that was opened.
    static constexpr std::string_view kEventAppOpen = "app_open";

    // Checks, and where it can repairs, what the platform needs on the device.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done,
                                              const engine::Object* owner = nullptr) = 0;
    // The default application object's name; the platform is usable once it has one.
    virtual std::string DefaultAppName() = 0;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) = 0;

    // Fetches the remote values. With a cache expiration of zero the server is always asked.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done,
                            const engine::Object* owner = nullptr) = 0;
    // Makes the fetched values the active ones at once; `done` reports later whether anything
    // changed.
    virtual void ActivateAsync(std::function<void(bool)> done = nullptr) = 0;
    virtual ConfigInfo Info() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;

    // Push messaging: a new registration token; a message with its sender.
    virtual void SetTokenReceived(std::function<void(const std::string& token)> handler,
                                  const engine::Object* owner = nullptr) = 0;
    virtual void SetMessageReceived(std::function<void(const std::string& from)> handler,
                                    const engine::Object* owner = nullptr) = 0;
};

}  // namespace sdk
