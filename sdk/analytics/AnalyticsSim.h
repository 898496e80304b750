#pragma once
// The analytics platform stand-in. Events, user properties and the user id are kept in memory
// for tests and appended to analytics.jsonl in the data folder, one JSON object per line:
//   {"time":"2024-05-01T10:00:00.123Z","kind":"event","name":"start_level",
//    "params":{"level":3},"types":{"level":"long"}}
// ("kind" is "event", "user_property" or "user_id"; the last two carry "params":{"value":...}),
// each with its "id" (sim/EventLog.h). With an upload address the lines also go to a collector
// in batches (sim/LogUploader.h). Past the section's "log_max_bytes" the oldest lines the
// collector has accepted are dropped (without a collector, the oldest lines).
// Remote values come from a real address (file://, http://, https://): a JSON object whose
// members are the keys and whose values are texts. Dependency check, fetch outcome and push
// messages follow the "analytics" section of the services simulation file.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WebRequest.h"
#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/sim/EventLog.h"
#include "sdk/sim/LogUploader.h"
#include "sdk/sim/ServicesSim.h"

namespace sdk {

struct AnalyticsSimOptions {
    std::filesystem::path dataDir;  // where analytics.jsonl is written; empty: no file
    std::string remoteConfigUrl;    // where FetchAsync reads the values
    std::string uploadUrl;          // collector of the logged lines; empty: none
    std::string deviceId;           // the prefix of the lines' ids
};

class AnalyticsSim final : public AnalyticsPlatform {
public:
    AnalyticsSim(const SimSection& section, AnalyticsSimOptions options);
    ~AnalyticsSim() override;

    static constexpr std::size_t kMaxRemoteConfigBytes = 256 * 1024;
    // A remote-values document: one JSON object of texts, within kMaxRemoteConfigBytes and two
    // levels. Into `out` when it is one; otherwise what is wrong with it, as the rest of a
    // sentence that names the document ("... is not JSON (...)"), and `out` stays.
    static std::optional<std::string> ReadValues(std::string_view text,
                                                 std::map<std::string, std::string>& out);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done,
                                      const engine::Object* owner = nullptr) override;
    std::string DefaultAppName() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& id) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done,
                    const engine::Object* owner = nullptr) override;
    void ActivateAsync(std::function<void(bool)> done = nullptr) override;
    ConfigInfo Info() const override { return info_; }
    ConfigValue GetValue(const std::string& key) const override;
    void SetTokenReceived(std::function<void(const std::string&)> handler,
                          const engine::Object* owner = nullptr) override;
    void SetMessageReceived(std::function<void(const std::string&)> handler,
                            const engine::Object* owner = nullptr) override;

    // What the game asked, in order: "CheckAndFixDependenciesAsync", "DefaultAppName",
    // "SetAnalyticsCollectionEnabled:True", "SetUserId:ID", "SetUserProperty:NAME=VALUE",
    // "LogEvent:NAME", "FetchAsync:SECONDS", "ActivateAsync", "SetTokenReceived",
    // "SetMessageReceived".
    const std::vector<std::string>& calls() const { return calls_; }
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;
    };
    // Events collected (sent while collection was on).
    const std::vector<Event>& events() const { return events_; }
    const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
    const std::string& userId() const { return userId_; }
    bool collectionEnabled() const { return collection_; }
    EventLog* log() { return log_.get(); }
    LogUploader* uploader() { return uploader_.get(); }

private:
    void Write(const nlohmann::ordered_json& record);
    // Reads a fetched body into `out`; false with the reason logged.
    bool Parse(const engine::WebRequest& req, std::map<std::string, std::string>& out) const;
    void FinishFetch(LastFetchStatus last, FetchFailureReason reason);

    AnalyticsSimOptions options_;
    DependencyStatus dependency_ = DependencyStatus::Available;
    std::string fetchMode_;
    double throttleSeconds_ = 3600;
    int fetchTimeout_ = 15;
    std::string token_;
    std::vector<std::string> messages_;

    bool collection_ = true;
    std::vector<std::string> calls_;
    std::vector<Event> events_;
    std::map<std::string, std::string> userProperties_;
    std::string userId_;
    std::unique_ptr<EventLog> log_;
    std::unique_ptr<LogUploader> uploader_;

    ConfigInfo info_;
    std::map<std::string, std::string> fetched_, active_;
    bool hasFetched_ = false;
    double lastFetchAt_ = -1;  // frame clock
    engine::WebRequest fetch_;
    // Answers delivered later check this, so none reaches a destroyed stand-in.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk
