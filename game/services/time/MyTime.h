#pragma once
// The game's clock. It keeps a reference time (`timeOnline`): the device's local time when it
// wakes, then the time of the Date header of a well-known web site when online time is on, and
// counts the game time on from it with the real-time counter, so moving the device's clock or
// its zone during play does not move the game's days. Once the analytics services are ready it
// decides whether this launch opens a new day and a new week, keeps the retention day (whole
// days since the first launch) and reports it. After a return from the background it takes the
// online time again, and countdowns hold until it has.
//
// Stored times are texts in `format`, in the invariant culture. Stored keys: "timeZone" (the
// device's UTC offset at the first launch, as +07:00), "FirstLoginDay", "FirstLoginWeek",
// "FirstLoginGameDay", "retention" and "TimeClaimRewardsAFK" (written by its user).
//
// It also carries the lunar calendar: Gregorian (solar) dates to dates of the Vietnamese
// lunisolar calendar, computed astronomically (new moons from a series in the lunation number,
// the sun's apparent longitude from a short solar theory, month 11 as the month holding the
// winter solstice, and in a 13-month year the first month without a major solar term as the
// leap month). Every lunar date is a local date of UTC+7; those members use no clock state.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/services/time/TimeFormat.h"

namespace Brisalt {

// Fired by the countdowns with the whole seconds left.
using MyIntEvent = engine::Event<int>;

class MyTime : public engine::Component {
    ENGINE_COMPONENT(MyTime)
public:
    static inline engine::Ref<MyTime> instance;

    // Scene setting: take the reference time from the network.
    bool isAllowGetTimeOnline = true;
    bool isDoneStart = false;
    bool isFirstLoginNewDay = false;
    bool isFirstLoginNewWeek = false;
    bool isCheckedTimeOnline = false;
    DateTime timeOnline{};
    // The real-time counter when `timeOnline` was taken, seconds.
    float deltaTime = 0;
    std::string format = "dd/MM/yyyy HH:mm:ss";
    std::string formatShortDateDayMonthYear = "dd MM yyyy";
    std::string formatMonthFull = "MMMM";
    std::string formatShortDate = "MMM d";
    std::string formatShortDayYear = "MM yyyy";
    std::string formatTimeSpan = R"(d\d\,hh\:mm\:ss)";
    std::string formatTimeSpanDayHour = R"(%d\d\ hh\h)";
    std::string formatTimeSpanMS = R"(mm\:ss)";
    std::string formatTimeSpanHMS = R"(hh\:mm\:ss)";
    std::string formatTimeSpanHM = R"(hh\h mm\m)";
    // Secure-web addresses of five well-known sites, in probe order (the setting
    // "public_site_urls", which the hub reads too).
    std::array<std::string, 5> urls;
    bool isPauseApp = false;
    // At a pause: the real-time counter; once the clock is set again: how long the pause was.
    float timePauseApp = 0;
    bool isFirst = false;
    DateTime temp{};  // the game time at the last pause
    engine::Coroutine CoroutineWaitResetIsPauseApp;

    // Asks a web address for its "date" response header. `done` runs later, on the main thread,
    // with the header's value, or with nothing when no answer or no such header came. Unset:
    // the engine's web requests.
    using DateHeaderRequest =
        std::function<void(const std::string& url, std::function<void(std::optional<std::string>)> done)>;
    static inline DateHeaderRequest requestDateHeader;

    // What the clock asks of the layers above it, which fill these in: whether the analytics
    // services are ready (the hub's isCheckFirebase, waited for before the day is counted), where
    // the retention day goes (the hub's user property), and what runs once the start-up is done
    // (the connectivity monitor's start, which the program wires). An empty hook is no one there.
    struct Hooks {
        std::function<bool()> analyticsReady;
        std::function<void(const std::string&)> retentionDay;
        std::function<void()> started;
    };
    static inline Hooks hooks;

    // The five addresses of the setting "public_site_urls" (separated by commas); throws naming
    // the settings file and the field when there are not five secure-web addresses.
    static std::array<std::string, 5> SitesFromSettings();

    // Entry `index` (modulo five) of `urls` as a bare host name.
    std::string GetHostNameOrAddress(int index) const { return HostNameOf(urls, index); }
    static std::string HostNameOf(const std::array<std::string, 5>& sites, int index);
    // The game time now, to the second; with `isResetTime` that day at 00:00:00.
    DateTime GetCurrentTime(bool isResetTime = false) const;
    std::string GetCurrentTimeStr(bool isResetTime = false) const;
    // `time` in `timeFormat` (the field `format` when empty).
    std::string GetStrTime(DateTime time, const std::string& timeFormat = "") const;
    // `time` read in exactly `timeFormat` (the field `format` when empty); when it does not
    // read, a warning and the current game time.
    DateTime GetTime(const std::string& time, const std::string& timeFormat = "") const;
    // The game time's calendar date is later than that of `timeOld`.
    bool CheckNewDay(DateTime timeOld) const;
    // The first Monday after `timeOld`, at its clock time, has come.
    bool CheckNewWeek(DateTime timeOld) const;
    // "12 sec ago", "3 min 4 sec ago", "5 h 6 min ago", "2 d 3 h ago".
    std::string AsTimeAgo(DateTime dateTime, bool isUTC) const;
    // The game time since "TimeClaimRewardsAFK"; the most negative span when it is missing or
    // does not read.
    TimeSpan TimeClaimRewardsAfkToNow() const;
    std::string DisplayTime(TimeSpan timeSpan, const std::string& spanFormat = "",
                            bool isAutoNextFormat = false, bool isMinFormatMS = false) const;
    // At least `totalSecToFinish` seconds of game time have passed since `time`.
    bool CheckFinishTime(DateTime time, int totalSecToFinish) const;
    // Minutes to add to a time of the current zone to bring it to the zone of the first launch.
    int BuTruChechLechMuiGio() const;

    // Countdowns to `DateTimeNext`, once a second of real time, until it has passed (then
    // `onDone`). Each label shows firstStr + strColor + the time left. `onStop` is called with no
    // routine, then with the started one, which the caller may stop with StopCoroutine.
    using StopHandler = std::function<void(engine::Coroutine)>;
    void CountDownTime(const std::vector<engine::Ref<engine::RichText>>& labelTime, DateTime DateTimeNext,
                       const std::string& firstStr, const std::string& strColor,
                       const std::string& spanFormat, const engine::Action& onDone,
                       const MyIntEvent* onIntEvent, const StopHandler& onStop, bool isAutoNextFormat,
                       bool isMinFormatMS, bool isByUTC);
    void CountDownTime(engine::Text* labelTime, DateTime DateTimeNext, const std::string& firstStr,
                       const std::string& strColor, const std::string& spanFormat,
                       const engine::Action& onDone, const MyIntEvent* onIntEvent, const StopHandler& onStop,
                       bool isAutoNextFormat, bool isMinFormatMS, bool isByUTC,
                       engine::Text* labelTimeClone = nullptr);
    void CountDownTime(engine::RichText* labelTime, DateTime DateTimeNext, const std::string& firstStr,
                       const std::string& strColor, const std::string& spanFormat,
                       const engine::Action& onDone, const MyIntEvent* onIntEvent, const StopHandler& onStop,
                       bool isAutoNextFormat, bool isMinFormatMS, bool isByUTC,
                       engine::RichText* labelTimeClone = nullptr);
    // Endless countdowns to the next midnight and to the next Monday's midnight, while
    // `labelTime` stays active; each turn fires its event and starts again.
    void CountDownTimeToNextDay(engine::RichText* labelTime, const std::string& firstStr,
                                const std::string& strColor, engine::RichText* labelTimeClone,
                                const engine::Event<>* onNextDay, bool isAutoNextFormat, bool isByUTC);
    void CountDownTimeToNextWeek(engine::RichText* labelTime, const std::string& firstStr,
                                 const std::string& strColor, engine::RichText* labelTimeClone,
                                 const engine::Event<>* onNextWeek, bool isByUTC);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;

    // --- Lunar calendar --------------------------------------------------------------------

    // day, month, year
    using SolarDate = std::array<int, 3>;
    // day, month, year of the month's first day (solar), lunar month 1..12, leap flag 0/1
    using LunarMonthEntry = std::array<int, 5>;
    // 13 or 14 entries, from month 11 of the previous lunar year to month 11 of this one
    using LunarYearTable = std::vector<LunarMonthEntry>;
    // lunar day, lunar month, lunar year, leap flag
    using LunarDate = std::array<int, 4>;

    // UTC+7 as a fraction of a day.
    static constexpr double kTimeZone = 7.0 / 24.0;

    // The largest integer not above `d`. Throws std::out_of_range for NaN or a value beyond int.
    static int INT(double d);
    // x - y * INT(x / y), except that 0 becomes y: MOD(12, 12) == 12. Throws for y == 0.
    static int MOD(int x, int y);

    // Julian day at 0 h universal time; Julian calendar up to 4 October 1582, Gregorian after.
    static double SolarToJD(int D, int M, int Y);
    static SolarDate SolarFromJD(double JD);
    // The same for local midnight and local dates of UTC+7.
    static double LocalToJD(int D, int M, int Y);
    static SolarDate LocalFromJD(double JD);

    // Julian day of the k-th new moon (k = 0 is the one of 1900 January 0.5).
    static double NewMoon(int k);
    // The sun's apparent longitude at that Julian day, radians in [0, 2pi).
    static double SunLongitude(double jdn);
    // First day of the lunar month 11 that holds the winter solstice of Y.
    static SolarDate LunarMonth11(int Y);
    static LunarYearTable LunarYear(int Y);
    // Marks the leap month of a 14-entry year in place and renumbers the months after it.
    static void initLeapYear(LunarYearTable& ret);
    static LunarDate Solar2Lunar(int D, int M, int Y);

    // Keeps the lunar-year tables of recent calls, so that converting the days of a range
    // computes each year once. Converting with a cache gives exactly what Solar2Lunar gives.
    class LunarYearCache {
    public:
        const LunarYearTable& Get(int Y);
        int computed() const { return computed_; }

    private:
        std::map<int, LunarYearTable> years_;
        int computed_ = 0;
    };
    static LunarDate Solar2Lunar(int D, int M, int Y, LunarYearCache& cache);

private:
    // Labels of a countdown: several rich labels, or one label (rich or plain) and its copy.
    struct Labels {
        std::vector<engine::Ref<engine::Text>> shown;
        engine::Ref<engine::Text> clone;
        bool rich = false;
    };
    struct Countdown {
        DateTime next;
        std::string firstStr, strColor, format;
        engine::Action onDone;
        std::optional<MyIntEvent> onIntEvent;
        bool isAutoNextFormat = false, isMinFormatMS = false, isByUTC = false;
    };
    // One probe of the sites: a request in flight and its answer.
    struct Probe {
        bool done = false;
        std::optional<DateTime> time;  // the answer in the zone of the first launch
    };

    void StartCountDown(Labels labels, Countdown c, const StopHandler& onStop);
    engine::IEnumerator CountDownRoutine(Labels labels, Countdown c);
    engine::IEnumerator CountDownToNextRoutine(Labels labels, std::string firstStr, std::string strColor,
                                               std::optional<engine::Event<>> onNext, bool isAutoNextFormat,
                                               bool isByUTC, bool week);
    engine::IEnumerator StartUp();
    engine::IEnumerator WaitResetIsPauseApp();
    engine::IEnumerator GetTimeOnline(float waitAgain, std::function<void(DateTime)> onDone);
    std::shared_ptr<Probe> StartProbe(int index) const;
    DateTime Now(bool utc) const;
    static void Show(const Labels& labels, const std::string& text);

    engine::Coroutine timeOnlineRoutine_;
};

}  // namespace Brisalt
