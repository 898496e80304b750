#include "game/services/bridge/ServicesStartup.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "engine/Paths.h"
#include "engine/Settings.h"
#include "sdk/android/AndroidServicesSim.h"
#include "sdk/sim/After.h"
#include "sdk/sim/Services.h"

namespace Brisalt::Bridge {

std::string RemoteConfigUrl() {
    const std::string url = engine::Settings::GetString("remote_config_url", "SNAPDOLL_REMOTE_CONFIG_URL");
    if (url.empty() || url.find("://") != std::string::npos) return url;
    return "file://" +
           std::filesystem::absolute(engine::Paths::AssetsDir() / url).lexically_normal().string();
}

std::string AnalyticsUploadUrl() {
    return engine::Settings::GetString("analytics_url", "SNAPDOLL_ANALYTICS_URL");
}

void InstallServices(const std::filesystem::path& simFile, bool systemOpener) {
    sdk::Services::Sims sims = sdk::Services::InstallSims(sdk::ServicesSim::FromFile(simFile),
                                                          {.dataDir = engine::Paths::DataDir(),
                                                           .remoteConfigUrl = RemoteConfigUrl(),
                                                           .analyticsUploadUrl = AnalyticsUploadUrl()});
    sims.android->SetSystemOpener(systemOpener);
    // Comes after InstallSims because it reads its section from the installed simulation.
    MyTime::requestDateHeader = DateProbeSim(sdk::Services::sim().Section("time"));
}

namespace {

// "2027-01-05T08:30:00Z" as seconds since 1970, or nothing.
std::optional<std::time_t> ParseUtc(const std::string& text) {
    // %n stores how many characters were read and is not counted in the 7 conversions. Comparing
    // it with the text's length rejects anything after the Z.
    std::tm tm{};
    char zone = 0;
    int n = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &zone, &n) != 7 ||
        zone != 'Z' || static_cast<std::size_t>(n) != text.size() || tm.tm_mon < 1 || tm.tm_mon > 12 ||
        tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2027-01 becomes 127 and 0. The range
    // checks above work on the month as written, 1 to 12.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would shift them by the machine's time zone.
    return timegm(&tm);
}

// The form web servers give their "date" header in.
std::string HttpDate(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    // Fixed English names keep the header independent of the locale. tm_wday counts from Sunday as
    // 0, so 2027-01-05T08:30:00Z gives "Tue, 05 Jan 2027 08:30:00 GMT".
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char out[64];
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return out;
}

}  // namespace

MyTime::DateHeaderRequest DateProbeSim(const sdk::SimSection& time) {
    time.WarnUnknown({"probe", "date"});
    const std::string probe = time.GetChoice("probe", {"real", "online", "offline", "failing"}, "real");
    // Returns before "date" is read, so a malformed date is reported only for the other three
    // modes.
    if (probe == "real") return nullptr;
    std::optional<std::time_t> fixed;
    if (const std::string date = time.GetString("date", ""); !date.empty()) {
        fixed = ParseUtc(date);
        if (!fixed)
            throw std::runtime_error(time.Where("date") + " must be a UTC time as 2027-01-05T08:30:00Z");
    }
    // The chosen date goes on with real time, as a server's clock does.
    const std::time_t started = std::time(nullptr);
    // The site's address is ignored: every site gets the same answer. With a date of 08:30:00, a
    // request made 90 seconds after this function was built is answered with 08:31:30.
    return [probe, fixed, started](const std::string&, std::function<void(std::optional<std::string>)> done) {
        std::optional<std::string> header;
        if (probe == "online")
            header = HttpDate(fixed ? *fixed + (std::time(nullptr) - started) : std::time(nullptr));
        else if (probe == "failing")
            header = "not a date";
        // offline: the request fails, as to a site out of reach
        sdk::After(0, [done = std::move(done), header] { done(header); });
    };
}

}  // namespace Brisalt::Bridge
