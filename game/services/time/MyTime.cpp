/*
 * Keeps the game's own clock and drives the countdown labels that depend on it. Awake seeds the
 * clock from the device. StartUp may replace that with a time taken from a web site's date header,
 * then works out first logins of the day and week and the retention day. The current time is
 * derived from two fields, timeOnline and deltaTime, so they have to be set together. After a
 * pause isPauseApp stays true until the clock is checked or fetched again, and running countdowns
 * hold until it drops. Dates and the time zone are kept in PlayerPrefs between runs.
 */
#include "game/services/time/MyTime.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/SystemClock.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "engine/ui/RichText.h"

// Waits that hold a callable are yielded from a named variable: GCC 12 destroys a temporary of
// a co_yield expression twice.

namespace Brisalt {
namespace {

using namespace std::chrono;
namespace Prefs = engine::PlayerPrefs;
namespace Clock = engine::SystemClock;

constexpr const char* kHttps = "https://";
// A site that has not answered by then counts as no answer.
constexpr int kProbeTimeoutSeconds = 10;
// How far the device clock may drift from the game's over a pause before it counts as moved.
constexpr seconds kClockMoved{60};

// Floors to the whole second and returns to the millisecond type, so 12:00:05.900 becomes
// 12:00:05. Times built from GetCurrentTime therefore carry no fraction.
DateTime ToSeconds(DateTime t) {
    return time_point_cast<milliseconds>(floor<seconds>(t));
}

// The device's UTC offset now, as the last six characters of the local time written with it.
std::string CurrentOffsetText() {
    // One instant serves both the local time and its offset, so the two cannot disagree around an
    // offset change.
    const Clock::UtcTime now = Clock::UtcNow();
    const std::string written =
        TimeFormat::FormatDate(Clock::ToLocal(now), "M/d/yyyy h:mm:ss tt zzz", Clock::UtcOffset(now));
    // Relies on zzz standing last in the format and taking exactly six characters, as in "+07:00".
    // OffsetMinutes expects the same shape.
    return written.substr(written.size() - 6);
}

// "+07:00" as minutes; nothing when it is not written so.
std::optional<int> OffsetMinutes(const std::string& text) {
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    for (std::size_t i : {1u, 2u, 4u, 5u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // The sign is applied to hours and minutes together: "-03:30" gives 3 * 60 + 30 = 210, then
    // -210.
    const int total = ((text[1] - '0') * 10 + (text[2] - '0')) * 60 + (text[4] - '0') * 10 + (text[5] - '0');
    return text[0] == '-' ? -total : total;
}

// Written only when absent, so the first zone stored stays the one the game's times are expressed
// in, even after the device travels. BuTruChechLechMuiGio measures against this value.
void StoreZoneIfAbsent() {
    if (!Prefs::HasKey("timeZone")) Prefs::SetString("timeZone", CurrentOffsetText());
}

// Midnight of the first Monday after the date of `t` (never that date itself).
DateTime NextMonday(DateTime t) {
    // Stepping one day before testing keeps a Monday from matching itself: from a Monday the
    // result lies seven days on, from a Wednesday five.
    local_days day = floor<days>(t) + days{1};
    while (weekday{day} != Monday) day += days{1};
    return DateTime{day};
}

// What a countdown takes off per tick: a second, or all the real time since the last tick when
// that was far longer (frames stopped while the app was away, or it held for the clock to be
// set again). Where frames go on in the background the ticks have already counted the pause.
TimeSpan TickLength(float& tick) {
    const float now = engine::Time::realtimeSinceStartup();
    const float elapsed = now - tick;
    // Moved on whichever value is returned, so the next call measures from this tick and no
    // stretch of time is taken off twice.
    tick = now;
    // A tick that took 1.02 s counts as exactly one second, which keeps the display stepping
    // evenly; one that took 40.25 s counts as 40250 ms.
    if (elapsed > 1.5f) return milliseconds{std::llround(static_cast<double>(elapsed) * 1000.0)};
    return seconds{1};
}

}  // namespace

// Reads the five time sites from the settings and throws std::runtime_error, naming the settings
// file and field, unless there are exactly five usable https addresses. Their order is the order
// in which they are asked.
std::array<std::string, 5> MyTime::SitesFromSettings() {
    const std::string value = engine::Settings::GetString("public_site_urls");
    std::vector<std::string> sites;
    std::istringstream in(value);
    for (std::string s; std::getline(in, s, ',');) {
        // For an entry of spaces only, find_first_not_of gives npos and the erase empties the
        // string; npos + 1 then wraps to 0 on the next line, which is harmless on an empty string.
        // Blank entries are dropped, so a trailing comma does not change the count.
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        if (!s.empty()) sites.push_back(s);
    }
    const auto where = (engine::Paths::AssetsDir() / "settings.json").string() + ": field 'public_site_urls'";
    if (sites.size() != 5)
        throw std::runtime_error(where + " must hold five addresses separated by commas, not " +
                                 std::to_string(sites.size()));
    std::array<std::string, 5> out;
    for (std::size_t i = 0; i < 5; ++i) {
        if (!sites[i].starts_with(kHttps) || sites[i].size() == std::string_view(kHttps).size())
            throw std::runtime_error(where + ": '" + sites[i] + "' is not an https:// address");
        out[i] = sites[i];
    }
    return out;
}

// The first object to wake becomes the shared instance; a later one destroys itself and leaves the
// running clock untouched. Seeding from the device makes GetCurrentTime usable before any site has
// answered.
void MyTime::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    deltaTime = engine::Time::realtimeSinceStartup();
    timeOnline = Clock::LocalNow();
}

void MyTime::Start() {
    // A duplicate must not run the start-up, or the login preferences and the retention report
    // would be handled a second time.
    if (instance.get() != this) return;
    StartCoroutine(StartUp());
}

void MyTime::OnDestroy() {
    // Only the holder clears the shared pointer, so the end of a duplicate does not take the live
    // instance away.
    if (instance.get() == this) instance = nullptr;
}

std::string MyTime::HostNameOf(const std::array<std::string, 5>& sites, int index) {
    const int n = static_cast<int>(sites.size());
    // The double modulo maps any index, negative ones included, into the array: -1 % 5 is -1, plus
    // 5 is 4, so -1 names the last site.
    std::string host = sites[static_cast<std::size_t>(((index % n) + n) % n)];
    // The scheme has to go before the search below, which would otherwise stop at the colon of
    // "https:".
    if (host.starts_with(kHttps)) host.erase(0, std::string_view(kHttps).size());
    // A path or a port after the host is not part of the name to look up.
    if (const auto end = host.find_first_of("/:?#"); end != std::string::npos) host.erase(end);
    return host;
}

// Adds the real time elapsed since deltaTime to timeOnline, so changing the device clock during a
// run does not move the result. With isResetTime the answer is midnight of that day.
DateTime MyTime::GetCurrentTime(bool isResetTime) const {
    const float elapsed = engine::Time::realtimeSinceStartup() - deltaTime;
    const DateTime now =
        ToSeconds(timeOnline + milliseconds{std::llround(static_cast<double>(elapsed) * 1000.0)});
    return isResetTime ? DateTime{floor<days>(now)} : now;
}

std::string MyTime::GetCurrentTimeStr(bool isResetTime) const {
    return GetStrTime(GetCurrentTime(isResetTime), format);
}

// The offset is looked up for the given time and not for now, so a date from another part of the
// year is written with the offset that held then. An empty timeFormat means the member format.
std::string MyTime::GetStrTime(DateTime time, const std::string& timeFormat) const {
    return TimeFormat::FormatDate(time, timeFormat.empty() ? format : timeFormat,
                                  Clock::UtcOffset(Clock::ToUtc(time)));
}

// Parsing can fail by exception or by an empty result, and both end in the current time. A damaged
// login date thus reads as today, so CheckNewDay and CheckNewWeek report nothing new for it.
DateTime MyTime::GetTime(const std::string& time, const std::string& timeFormat) const {
    std::optional<DateTime> parsed;
    try {
        parsed = TimeFormat::ParseDateExact(time, timeFormat.empty() ? format : timeFormat);
    } catch (const std::invalid_argument&) {
        parsed.reset();
    }
    if (parsed) return *parsed;
    engine::Debug::LogWarning("Không thể Parse string time(" + time + ") nên sẽ return currentTime!");
    return GetCurrentTime();
}

bool MyTime::CheckNewDay(DateTime timeOld) const {
    // Compares calendar dates and not elapsed hours: 23:59 followed by 00:01 is a new day. An old
    // time that lies ahead of the clock gives false.
    const bool newDay = floor<days>(GetCurrentTime()) > floor<days>(timeOld);
    if (newDay) engine::Debug::Log("New Day!!");
    return newDay;
}

bool MyTime::CheckNewWeek(DateTime timeOld) const {
    // The threshold keeps the time of day of timeOld: from a Wednesday at 15:00 it is the
    // following Monday at 15:00, and from a midnight stamp it is Monday 00:00.
    DateTime monday = timeOld + days{1};
    while (weekday{floor<days>(monday)} != Monday) monday += days{1};
    const bool newWeek = monday <= GetCurrentTime();
    if (newWeek) engine::Debug::Log("New Week!!");
    return newWeek;
}

DateTime MyTime::Now(bool utc) const {
    const DateTime now = GetCurrentTime();
    // UTC and local times share the DateTime type here, so nothing stops them being mixed.
    // Whatever is subtracted from the result must be in the zone chosen by utc.
    return utc ? DateTime{Clock::ToUtc(now).time_since_epoch()} : now;
}

// Picks the unit from the total span and then prints the split parts: 3725 s is over an hour and
// gives "1 h 2 min ago". A dateTime in the future makes the span negative and takes the first
// branch. dateTime has to be UTC exactly when isUTC is set.
std::string MyTime::AsTimeAgo(DateTime dateTime, bool isUTC) const {
    const TimeSpan span = Now(isUTC) - dateTime;
    const TimeFormat::SpanParts p = TimeFormat::Parts(span);
    const double totalSeconds = TimeFormat::TotalSeconds(span);
    if (totalSeconds < 60) return std::to_string(p.seconds) + " sec ago";
    if (totalSeconds / 60 < 60)
        return std::to_string(p.minutes) + " min " + std::to_string(p.seconds) + " sec ago";
    if (totalSeconds / 3600 < 24)
        return std::to_string(p.hours) + " h " + std::to_string(p.minutes) + " min ago";
    return std::to_string(p.days) + " d " + std::to_string(p.hours) + " h ago";
}

// A missing or unreadable claim time yields TimeSpan::min(), a hugely negative value. Callers have
// to test for it before doing arithmetic, since subtracting from it overflows.
TimeSpan MyTime::TimeClaimRewardsAfkToNow() const {
    const std::string stored = Prefs::GetString("TimeClaimRewardsAFK", "");
    std::optional<DateTime> claimed;
    try {
        claimed = TimeFormat::ParseDateExact(stored, format);
    } catch (const std::invalid_argument& e) {
        engine::Debug::Log(std::string("====Error: ") + e.what());
        return TimeSpan::min();
    }
    if (!claimed) {
        engine::Debug::Log("====Error: the preference TimeClaimRewardsAFK ('" + stored +
                           "') does not read as " + format);
        return TimeSpan::min();
    }
    return GetCurrentTime() - *claimed;
}

std::string MyTime::DisplayTime(TimeSpan timeSpan, const std::string& spanFormat, bool isAutoNextFormat,
                                bool isMinFormatMS) const {
    // Anything under a second, negative spans included, is shown as zero; the last step of a
    // countdown relies on this.
    if (timeSpan < seconds{1}) timeSpan = TimeSpan::zero();
    std::string chosen;
    // In automatic mode a day or more always switches to the day and hour format. Below that,
    // isMinFormatMS drops the hours of an HMS request once they reach zero: 59:10 is shown without
    // hours, 1:00:05 with them. Without automatic mode the given format is used as it is, and an
    // empty one means HMS.
    if (isAutoNextFormat) {
        const TimeFormat::SpanParts p = TimeFormat::Parts(timeSpan);
        if (p.days >= 1)
            chosen = formatTimeSpanDayHour;
        else if (spanFormat == formatTimeSpanHMS && isMinFormatMS)
            chosen = p.hours == 0 ? formatTimeSpanMS : formatTimeSpanHMS;
        else
            chosen = spanFormat == formatTimeSpanMS ? formatTimeSpanMS : formatTimeSpanHMS;
    } else {
        chosen = spanFormat.empty() ? formatTimeSpanHMS : spanFormat;
    }
    return TimeFormat::FormatSpan(timeSpan, chosen);
}

bool MyTime::CheckFinishTime(DateTime time, int totalSecToFinish) const {
    return TimeFormat::TotalSeconds(GetCurrentTime() - time) >= totalSecToFinish;
}

// Minutes to add to a local time of the device to express it in the stored zone. With "+07:00"
// stored and the device now at "+09:00" it is 420 - 540 = -120, so 21:00 on the device becomes
// 19:00. Zero comes back when the zones match, when none was stored yet (the current one is then
// stored), or when either text is unreadable.
int MyTime::BuTruChechLechMuiGio() const {
    const std::string current = CurrentOffsetText();
    if (!Prefs::HasKey("timeZone")) {
        Prefs::SetString("timeZone", current);
        return 0;
    }
    const std::string stored = Prefs::GetString("timeZone");
    if (stored == current) return 0;
    const std::optional<int> before = OffsetMinutes(stored), now = OffsetMinutes(current);
    if (!before || !now) {
        engine::Debug::LogWarning("The preference timeZone ('" + stored +
                                  "') is not an offset such as +07:00; times are not moved to it");
        return 0;
    }
    return *before - *now;
}

// --- Online time -------------------------------------------------------------------------------

std::shared_ptr<MyTime::Probe> MyTime::StartProbe(int index) const {
    // The probe is shared between the waiting routine and the callback, so it outlives whichever
    // ends first. An answer that arrives after the routine was stopped just fills a probe nobody
    // reads.
    auto probe = std::make_shared<Probe>();
    const std::string& url = urls[static_cast<std::size_t>(index) % urls.size()];
    engine::Ref<const MyTime> self = this;
    auto answer = [probe, self](std::optional<std::string> header) {
        // Set whatever the header holds, so the waiting routine goes on after a failure too. An
        // empty time is what marks the failure.
        probe->done = true;
        const std::optional<DateTime> utc = header ? TimeFormat::ParseHttpDate(*header) : std::nullopt;
        // The component may have been destroyed while the request was under way; its zone
        // correction is then out of reach and the answer is dropped.
        const MyTime* time = self.get();
        if (!utc || !time) return;
        // An HTTP date is in GMT, so it is first brought to the device's zone and then shifted to
        // the stored one, giving a time comparable with the dates kept in the preferences.
        const DateTime local = Clock::ToLocal(Clock::UtcTime{utc->time_since_epoch()});
        probe->time = local + minutes{time->BuTruChechLechMuiGio()};
    };
    // When set, this function takes the place of the web request and must call the answer itself,
    // or the waiting routine never goes on.
    if (requestDateHeader) {
        requestDateHeader(url, answer);
        return probe;
    }
    // Any answer carries the date, an error page too.
    engine::WebRequest request = engine::WebRequest::Get(url);
    request.SetTimeout(kProbeTimeoutSeconds);
    request.SendWebRequest(
        [answer](engine::WebRequest& r) {
            const std::string date = r.GetResponseHeader("date");
            answer(date.empty() ? std::nullopt : std::optional<std::string>(date));
        },
        this);
    return probe;
}

// Asks the sites in turn, wrapping from the last to the first, until one gives a time; there is no
// limit on the rounds. waitAgain is the pause in seconds after each failed answer. onDone runs
// once, just before the routine ends, and the clock itself is left for the caller to set.
engine::IEnumerator MyTime::GetTimeOnline(float waitAgain, std::function<void(DateTime)> onDone) {
    for (int index = 0;; index = (index + 1) % static_cast<int>(urls.size())) {
        const std::shared_ptr<Probe> probe = StartProbe(index);
        engine::YieldInstruction answered = engine::WaitUntil{[probe] { return probe->done; }};
        co_yield std::move(answered);
        if (probe->time) {
            if (onDone) onDone(*probe->time);
            co_return;
        }
        co_yield engine::WaitForSeconds{waitAgain};
    }
}

engine::IEnumerator MyTime::StartUp() {
    // Comes before the first probe, whose result is corrected against the stored zone.
    StoreZoneIfAbsent();
    if (isAllowGetTimeOnline) {
        for (int index = 0;; index = (index + 1) % static_cast<int>(urls.size())) {
            const std::shared_ptr<Probe> probe = StartProbe(index);
            engine::YieldInstruction answered = engine::WaitUntil{[probe] { return probe->done; }};
            co_yield std::move(answered);
            if (probe->time) {
                // Both halves of the clock are set with no yield between them; a frame in between
                // would add elapsed time to the wrong base.
                deltaTime = engine::Time::realtimeSinceStartup();
                timeOnline = *probe->time;
                isCheckedTimeOnline = true;
                break;
            }
            co_yield engine::WaitForSeconds{3.28f};
        }
    }
    // Everything below waits for this hook. While it is unset or returns false, no login is
    // recorded and isDoneStart stays false.
    engine::YieldInstruction ready =
        engine::WaitUntil{[] { return hooks.analyticsReady && hooks.analyticsReady(); }};
    co_yield std::move(ready);

    if (!Prefs::HasKey("FirstLoginDay") || CheckNewDay(GetTime(Prefs::GetString("FirstLoginDay")))) {
        isFirstLoginNewDay = true;
        Prefs::SetString("FirstLoginDay", GetCurrentTimeStr(false));
    }
    // Remembered before the preference is written. A first run stores midnight of its day, which
    // puts the CheckNewWeek threshold at Monday 00:00; later stamps carry the time of day.
    const bool weekAbsent = !Prefs::HasKey("FirstLoginWeek");
    if (weekAbsent || CheckNewWeek(GetTime(Prefs::GetString("FirstLoginWeek")))) {
        isFirstLoginNewWeek = true;
        Prefs::SetString("FirstLoginWeek", GetCurrentTimeStr(weekAbsent));
    }
    if (isFirstLoginNewDay) {
        const std::function<void(const std::string&)> report = hooks.retentionDay;
        // The default of -1 stands for a player without a retention value: day 0 is reported and
        // the moment becomes the base for later counts.
        if (Prefs::GetInt("retention", -1) == -1) {
            Prefs::SetInt("retention", 0);
            if (report) report("0");
            Prefs::SetString("FirstLoginGameDay", GetCurrentTimeStr(false));
        } else {
            const double elapsed =
                TimeFormat::TotalDays(GetCurrentTime() - GetTime(Prefs::GetString("FirstLoginGameDay")));
            // Rounds started days up: a login 12 hours after the first, on a new date, is day 1,
            // and one 36 hours after is day 2.
            const int retention = static_cast<int>(std::ceil(elapsed));
            Prefs::SetInt("retention", retention);
            if (report) report(std::to_string(retention));
        }
    }
    // The flag is raised before the hook is called, so a listener that looks at it already sees
    // the start as done.
    isDoneStart = true;
    if (hooks.started) hooks.started();
}

// --- Pause and resume --------------------------------------------------------------------------

void MyTime::OnApplicationPause(bool pause) {
    if (!isFirst) {
        isFirst = true;
        // Platforms that report the running app as not paused at start-up send that first; a
        // first report that is a real pause is kept, or its resume would count the whole run.
        if (!pause) return;
    }
    if (pause) {
        // Holds the moment of the pause for now; WaitResetIsPauseApp turns it into the length of
        // the pause.
        timePauseApp = engine::Time::realtimeSinceStartup();
        temp = GetCurrentTime();
        return;
    }
    // A resume soon after another may find the earlier check still waiting. The online fetch runs
    // as a routine of its own, so both are stopped. A stopped check never clears isPauseApp, which
    // the new one takes over.
    StopCoroutine(CoroutineWaitResetIsPauseApp);
    StopCoroutine(timeOnlineRoutine_);
    isPauseApp = true;
    CoroutineWaitResetIsPauseApp = StartCoroutine(WaitResetIsPauseApp());
}

engine::IEnumerator MyTime::WaitResetIsPauseApp() {
    if (!isAllowGetTimeOnline) {
        // Positive when the device clock is ahead of the game's. A device set two hours forward
        // logs about 7200 s, while timeOnline and deltaTime stay as they are.
        const auto drift = Clock::LocalNow() - GetCurrentTime();
        if (drift > kClockMoved || drift < -kClockMoved)
            engine::Debug::LogError("The device clock moved by " +
                                    std::to_string(floor<seconds>(drift).count()) +
                                    " s while the game was away; the game keeps its own time");
        co_yield engine::WaitForSecondsRealtime{1.5f};
        timePauseApp = engine::Time::realtimeSinceStartup() - timePauseApp;
        isPauseApp = false;
        co_return;
    }
    const float t0 = engine::Time::realtimeSinceStartup();
    // Shared because the fetch is a separate routine: its callback can still write here even if
    // this routine has been stopped and its locals are gone.
    auto delivered = std::make_shared<std::optional<DateTime>>();
    timeOnlineRoutine_ = StartCoroutine(GetTimeOnline(0.5f, [delivered](DateTime t) { *delivered = t; }));
    engine::YieldInstruction answered = engine::WaitUntil{[delivered] { return delivered->has_value(); }};
    co_yield std::move(answered);
    // Holds the pause state for at least 1.5 s after the resume: an answer after 0.4 s leaves 1.1
    // s to wait, a slower one nothing.
    const float left = t0 + 1.5f - engine::Time::realtimeSinceStartup();
    if (left > 0) co_yield engine::WaitForSecondsRealtime{left};
    deltaTime = engine::Time::realtimeSinceStartup();
    timeOnline = **delivered;
    timePauseApp = engine::Time::realtimeSinceStartup() - timePauseApp;
    // Cleared last, so countdowns go on only after the clock has its new base.
    isPauseApp = false;
}

// --- Countdowns ----------------------------------------------------------------------------------

void MyTime::Show(const Labels& labels, const std::string& text) {
    // Labels can be destroyed while a countdown runs, so each is looked up again and skipped when
    // gone.
    for (const auto& label : labels.shown) {
        engine::Text* t = label.get();
        if (!t) continue;
        // The cast is unchecked: rich may be true only when every label, the clone included, is a
        // RichText. The CountDownTime overloads keep to this by setting it from their parameter
        // types.
        if (labels.rich)
            static_cast<engine::RichText*>(t)->SetRichText(text);
        else
            t->text = text;
    }
    if (engine::Text* clone = labels.clone.get()) {
        if (labels.rich)
            static_cast<engine::RichText*>(clone)->SetRichText(text);
        else
            clone->text = text;
    }
}

// The handler is called twice: with an empty handle before the new routine starts, then with the
// handle of that routine, which the caller can keep to stop it.
void MyTime::StartCountDown(Labels labels, Countdown c, const StopHandler& onStop) {
    if (onStop) onStop(engine::Coroutine{});
    const engine::Coroutine routine = StartCoroutine(CountDownRoutine(std::move(labels), std::move(c)));
    if (onStop) onStop(routine);
}

void MyTime::CountDownTime(const std::vector<engine::Ref<engine::RichText>>& labelTime, DateTime DateTimeNext,
                           const std::string& firstStr, const std::string& strColor,
                           const std::string& spanFormat, const engine::Action& onDone,
                           const MyIntEvent* onIntEvent, const StopHandler& onStop, bool isAutoNextFormat,
                           bool isMinFormatMS, bool isByUTC) {
    Labels labels;
    labels.rich = true;
    // The event behind onIntEvent is copied below, so the caller's object need not outlive this
    // call; null means no event.
    for (const auto& l : labelTime) labels.shown.emplace_back(l.get());
    StartCountDown(std::move(labels),
                   {DateTimeNext, firstStr, strColor, spanFormat, onDone,
                    onIntEvent ? std::optional<MyIntEvent>(*onIntEvent) : std::nullopt, isAutoNextFormat,
                    isMinFormatMS, isByUTC},
                   onStop);
}

void MyTime::CountDownTime(engine::Text* labelTime, DateTime DateTimeNext, const std::string& firstStr,
                           const std::string& strColor, const std::string& spanFormat,
                           const engine::Action& onDone, const MyIntEvent* onIntEvent,
                           const StopHandler& onStop, bool isAutoNextFormat, bool isMinFormatMS, bool isByUTC,
                           engine::Text* labelTimeClone) {
    // Plain labels, so rich is false and Show writes the text field. labelTimeClone may be null
    // and is then skipped.
    Labels labels{{labelTime}, labelTimeClone, false};
    StartCountDown(std::move(labels),
                   {DateTimeNext, firstStr, strColor, spanFormat, onDone,
                    onIntEvent ? std::optional<MyIntEvent>(*onIntEvent) : std::nullopt, isAutoNextFormat,
                    isMinFormatMS, isByUTC},
                   onStop);
}

void MyTime::CountDownTime(engine::RichText* labelTime, DateTime DateTimeNext, const std::string& firstStr,
                           const std::string& strColor, const std::string& spanFormat,
                           const engine::Action& onDone, const MyIntEvent* onIntEvent,
                           const StopHandler& onStop, bool isAutoNextFormat, bool isMinFormatMS, bool isByUTC,
                           engine::RichText* labelTimeClone) {
    Labels labels{{engine::Ref<engine::Text>(labelTime)}, engine::Ref<engine::Text>(labelTimeClone), true};
    StartCountDown(std::move(labels),
                   {DateTimeNext, firstStr, strColor, spanFormat, onDone,
                    onIntEvent ? std::optional<MyIntEvent>(*onIntEvent) : std::nullopt, isAutoNextFormat,
                    isMinFormatMS, isByUTC},
                   onStop);
}

// Labels and settings are taken by value because they must live in the coroutine across its waits;
// references could dangle after the first one.
engine::IEnumerator MyTime::CountDownRoutine(Labels labels, Countdown c) {
    for (const auto& l : labels.shown)
        if (l) l->gameObject()->SetActive(true);
    // The clock is read once. From here only ticks reduce the remainder, so a later change of the
    // game clock does not move a running countdown.
    TimeSpan remaining = c.next - Now(c.isByUTC);
    float tick = engine::Time::realtimeSinceStartup();
    while (true) {
        // Runs before the end test, so the final step is reported and shown too. From 2.5 s left
        // the event receives 2, 1, 0 and 0, and at -0.5 s onDone follows. A target already past
        // finishes without waiting.
        if (c.onIntEvent)
            c.onIntEvent->Invoke(static_cast<int>(std::trunc(TimeFormat::TotalSeconds(remaining))));
        Show(labels,
             c.firstStr + c.strColor + DisplayTime(remaining, c.format, c.isAutoNextFormat, c.isMinFormatMS));
        if (remaining < TimeSpan::zero()) {
            engine::InvokeAction(c.onDone);
            co_return;
        }
        co_yield engine::WaitForSecondsRealtime{1};
        // The time spent held is not lost: the next TickLength covers the whole stretch and takes
        // it off at once.
        if (isPauseApp) {
            engine::YieldInstruction resumed = engine::WaitWhile{[this] { return isPauseApp; }};
            co_yield std::move(resumed);
        }
        remaining -= TickLength(tick);
    }
}

void MyTime::CountDownTimeToNextDay(engine::RichText* labelTime, const std::string& firstStr,
                                    const std::string& strColor, engine::RichText* labelTimeClone,
                                    const engine::Event<>* onNextDay, bool isAutoNextFormat, bool isByUTC) {
    Labels labels{{engine::Ref<engine::Text>(labelTime)}, engine::Ref<engine::Text>(labelTimeClone), true};
    StartCoroutine(
        CountDownToNextRoutine(std::move(labels), firstStr, strColor,
                               onNextDay ? std::optional<engine::Event<>>(*onNextDay) : std::nullopt,
                               isAutoNextFormat, isByUTC, false));
}

void MyTime::CountDownTimeToNextWeek(engine::RichText* labelTime, const std::string& firstStr,
                                     const std::string& strColor, engine::RichText* labelTimeClone,
                                     const engine::Event<>* onNextWeek, bool isByUTC) {
    Labels labels{{engine::Ref<engine::Text>(labelTime)}, engine::Ref<engine::Text>(labelTimeClone), true};
    StartCoroutine(CountDownToNextRoutine(
        std::move(labels), firstStr, strColor,
        onNextWeek ? std::optional<engine::Event<>>(*onNextWeek) : std::nullopt, false, isByUTC, true));
}

// Counts down to midnight, or to Monday's midnight when week is set, fires onNext and starts over.
// It ends for good once the first label is destroyed or hidden, so a label shown again needs a new
// call.
engine::IEnumerator MyTime::CountDownToNextRoutine(Labels labels, std::string firstStr, std::string strColor,
                                                   std::optional<engine::Event<>> onNext,
                                                   bool isAutoNextFormat, bool isByUTC, bool week) {
    while (true) {
        engine::Text* label = labels.shown.empty() ? nullptr : labels.shown.front().get();
        if (!label) co_return;
        label->gameObject()->SetActive(true);
        const DateTime now = Now(isByUTC);
        // Measured afresh from the clock each round, so small errors of the ticks do not carry
        // into the next day or week.
        TimeSpan remaining = (week ? NextMonday(now) : DateTime{floor<days>(now) + days{1}}) - now;
        float tick = engine::Time::realtimeSinceStartup();
        // Zero still gets its own tick. Starting at 23:59:58 it shows 2, 1 and 0 and leaves after
        // three waits, when the clock is past midnight and the next round aims at the following
        // one.
        while (remaining >= TimeSpan::zero()) {
            // Looked up again after each wait, as the label may have gone meanwhile. Only this
            // first label decides whether the routine lives; the clone merely mirrors it.
            label = labels.shown.front().get();
            if (!label || !label->gameObject()->activeInHierarchy()) co_return;
            // The weekly form changes format by itself when less than a day is left. The daily one
            // passes an empty format, which DisplayTime reads as HMS.
            const std::string shown =
                week ? DisplayTime(remaining, remaining >= days{1} ? formatTimeSpan : formatTimeSpanHMS,
                                   false, false)
                     : DisplayTime(remaining, "", isAutoNextFormat, false);
            Show(labels, firstStr + strColor + shown);
            co_yield engine::WaitForSecondsRealtime{1};
            if (isPauseApp) {
                engine::YieldInstruction resumed = engine::WaitWhile{[this] { return isPauseApp; }};
                co_yield std::move(resumed);
            }
            remaining -= TickLength(tick);
        }
        engine::Debug::Log(week ? "New Week!!" : "New Day!!");
        if (onNext) onNext->Invoke();
    }
}

}  // namespace Brisalt
