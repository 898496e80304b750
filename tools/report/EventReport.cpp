/*
 * Turns a game's analytics and attribution logs, and optionally its text output, into one HTML
 * page with its chart script and data embedded. ReadLogs streams each file through LineReader;
 * ParseLine checks each analytics or attribution line and fills a LogLine, and Figures adds it to
 * running sums, so no log is held in memory whole. Lines must be fed in file order, because an
 * advertisement's revenue takes its placement from the show event before it. The tables of event
 * names, users, levels and revenue pairs stop growing at kMaxKeys. RenderPage comes last: it takes
 * the sums from Figures::ToJson and writes them into the page, where a script draws them.
 */
#include "EventReport.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <numeric>
#include <set>

#include "engine/Json.h"

namespace report {

namespace {

// Log text reaches the page's markup through here, for the title and the list of problems. Each
// character is replaced on its own in a single pass, so the "&" of an entity just written is not
// escaped again: "a<b" becomes "a&lt;b".
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// JSON that may sit inside a <script> element: nothing in it can end the element.
std::string ScriptJson(const nlohmann::json& j) {
    // With the replace handler a string that is not valid UTF-8 gets replacement characters; the
    // default handler would throw, and one bad name in a log would cost the whole page.
    const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "\\u003c";
        else if (c == '>')
            out += "\\u003e";
        else if (c == '&')
            out += "\\u0026";
        else
            out += c;
    }
    return out;
}

// The chart's bucket lengths in milliseconds: the smallest that keeps it within 40 bars is
// taken, from a tenth of a second (a headless run lasts seconds). Past a week they double, so
// even a log whose times span millennia makes few bars.
constexpr std::size_t kSteps = 20 + 15;
// The first twenty steps are written out and the others double from one week: index 20 is
// 604800000 ms, index 21 two weeks, and index 34 is 16384 weeks, about 314 years. The steps must
// ascend, since Timeline climbs from the short end, and the number of listed values must match the
// 20 in kSteps and in the loop, or a gap of zeros would be divided by.
constexpr std::array<std::int64_t, kSteps> MakeSteps() {
    std::array<std::int64_t, kSteps> s = {100,     200,     500,     1000,     2000,     5000,    10000,
                                          15000,   30000,   60000,   120000,   300000,   600000,  900000,
                                          1800000, 3600000, 7200000, 21600000, 43200000, 86400000};
    for (std::size_t i = 20; i < kSteps; ++i) s[i] = 604800000LL << (i - 20);
    return s;
}
constexpr std::array<std::int64_t, kSteps> kStep = MakeSteps();
constexpr int kMaxBars = 40;

// Counts are kept in buckets of the largest length that divides every step from `level` on,
// so they add up exactly into the chart's buckets however long the span grows; it is never
// under half the step, so there are never more than about 2 * kMaxBars of them.
std::int64_t Resolution(std::size_t level) {
    // gcd(0, x) is x, so 0 is a neutral start. At the 2000 ms step the next one is 5000, which
    // gives 1000: two count buckets to a bar now, five once the chart moves on to 5000. At 15000
    // every later step is a multiple, so the resolution equals the step.
    std::int64_t g = 0;
    for (std::size_t i = level; i < kSteps; ++i) g = std::gcd(g, kStep[i]);
    return g;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 have where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whole milliseconds of a time in seconds.
std::int64_t Millis(double seconds) {
    return static_cast<std::int64_t>(std::floor(seconds * 1000));
}

// Formats in UTC, matching the "Z" times in the logs, so a page reads the same on a machine in
// another time zone. The format must fit 31 characters; the longest result used here, from "%m-%d
// %H:%M", takes 11.
std::string ClockText(std::int64_t seconds, const char* format) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// A member that is a text, or "" (a member of another kind is no name).
std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads a figure that may be a JSON number or a text. Leading spaces are skipped and whatever
// follows the number is ignored, so " 12.5 x" gives 12.5. A text with no number, a number out of
// range, infinity, NaN or a member of another kind gives 0, which keeps the revenue sums finite.
double Number(const nlohmann::json& v) {
    double d = 0;
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        const char* from = s.data();
        while (from != s.data() + s.size() && *from == ' ') ++from;
        if (std::from_chars(from, s.data() + s.size(), d).ec != std::errc()) d = 0;
    }
    return std::isfinite(d) ? d : 0;
}

// Reads exactly n decimal digits at a fixed place, with no sign or space allowed. On failure `out`
// may hold a part of the number, so callers must look at the result first. The length test comes
// before any character is read.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// "level_start_012" -> {0, 12}; {-1, 0} for a name that is not a level event.
std::pair<int, int> LevelEvent(std::string_view name) {
    constexpr std::string_view kColumns[] = {"level_start_", "level_retry_", "level_complete_"};
    for (int c = 0; c < 3; ++c) {
        const std::string_view prefix = kColumns[c];
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = name.substr(prefix.size());
        // At least three digits are required, so "level_start_12" is not a level event, and
        // neither is "level_start_012b".
        if (digits.size() < 3 || digits.find_first_not_of("0123456789") != std::string_view::npos) break;
        // Leading zeros are dropped before the length is judged, so "0000000012" is still level
        // 12. For "000" the search finds nothing, min turns that into the full length, and the
        // empty rest leaves level 0.
        const std::string_view significant =
            digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
        if (significant.size() > 9) break;  // no level of ours, and past an int
        int level = 0;
        for (char d : significant) level = level * 10 + (d - '0');
        return {c, level};
    }
    return {-1, 0};
}

}  // namespace

// Groups numbered names so the timeline has one series for them: "level_start_012" and
// "level_start_013" both become "level_start_" with an ellipsis. It takes three or more final
// digits right after an underscore, so "ad_12" and "stage123" stay as they are, as does a name
// made of digits alone.
std::string Family(std::string_view name) {
    // When the name is all digits or empty, find_last_not_of returns npos, and adding 1 wraps it
    // to 0, so the whole name counts as digits and `at` is 0.
    const std::size_t digits = name.size() - std::min(name.size(), name.find_last_not_of("0123456789") + 1);
    const std::size_t at = name.size() - digits;
    if (digits >= 3 && at > 0 && name[at - 1] == '_') return std::string(name.substr(0, at)) + "\u2026";
    return std::string(name);
}

// Gives seconds since 1970 in UTC, or -1 for a text in another form. A valid time before 1970 also
// comes out negative, so a caller that tests for a value below 0 turns those away too.
double ParseIsoTime(std::string_view text) {
    // yyyy-mm-ddThh:mm:ss[.fraction]Z
    std::tm tm{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() < 20 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
        text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second) ||
        text.back() != 'Z')
        return -1;
    double fraction = 0;
    if (text.size() > 20) {
        // The part between the seconds and the "Z": in "2024-01-02T03:04:05.250Z", 24 characters
        // long, it is the four characters ".250", which add 0.25. A point with no digit after it
        // is refused.
        const std::string_view f = text.substr(19, text.size() - 20);
        if (f.size() < 2 || f[0] != '.' || f.find_first_not_of("0123456789", 1) != std::string_view::npos)
            return -1;
        double scale = 0.1;
        // The first nine digits are used, down to nanoseconds; further ones are accepted but add
        // nothing.
        for (std::size_t i = 1; i < f.size() && i < 10; ++i, scale /= 10) fraction += (f[i] - '0') * scale;
    }
    // Second 60 is let through for leap seconds, and timegm carries it into the next minute.
    // timegm takes the fields as UTC, where mktime would apply the local time zone.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return -1;
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<double>(timegm(&tm)) + fraction;
}

// A file that cannot be opened is not an error here: file_ stays null, Fill gives false and Next
// reports the end at once. The buffer is 1 MiB, and a line that crosses its end is put together in
// carry_.
LineReader::LineReader(const std::filesystem::path& file, std::size_t maxLine)
    : file_(std::fopen(file.c_str(), "rb")), maxLine_(maxLine), buffer_(1 << 20) {}

LineReader::~LineReader() {
    if (file_) std::fclose(file_);
}

// Replaces the whole buffer, so it may run only when each byte has been used (begin_ == end_), and
// a view into the old contents is no longer valid. Bytes read before an error are still handed
// out; the next call, which gets none, sets failed_.
bool LineReader::Fill() {
    if (!file_) return false;
    begin_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0 && std::ferror(file_)) failed_ = true;
    return end_ > 0;
}

// Gives the next line without its line break, and false at the end. `text` points into buffer_ or
// line_, so it holds only until the next call. A line over maxLine_ is still reported once, with
// tooLong set and an empty text, which keeps the caller's line numbers right while no more than
// the limit is kept in memory.
bool LineReader::Next(std::string_view& text, bool& tooLong) {
    for (;;) {
        // A file that ends in a line break has nothing carried here, so no extra empty line is
        // reported.
        if (begin_ == end_ && !Fill()) {
            // The last line, without a line break.
            if (carry_.empty() && !skipping_) return false;
            tooLong = skipping_;
            skipping_ = false;
            line_.swap(carry_);
            carry_.clear();
            text = tooLong ? std::string_view() : std::string_view(line_);
            return true;
        }
        const char* from = buffer_.data() + begin_;
        const std::size_t left = end_ - begin_;
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', left));
        const std::size_t n = newline ? static_cast<std::size_t>(newline - from) : left;
        if (!newline) {
            // The line goes on past the buffer: keep it while it is within the limit.
            if (!skipping_ && carry_.size() + n <= maxLine_)
                carry_.append(from, n);
            else {
                // Once a line is over the limit its start is dropped and later pieces only pass
                // by, until the line break or the end of the file clears skipping_.
                skipping_ = true;
                carry_.clear();
            }
            begin_ = end_;
            continue;
        }
        begin_ += n + 1;
        // The carried part counts too: with a limit of 10, 6 bytes carried and 5 more before the
        // line break make 11, which is too long, while 4 more would just fit.
        tooLong = skipping_ || carry_.size() + n > maxLine_;
        skipping_ = false;
        if (tooLong) {
            carry_.clear();
            text = {};
        } else if (carry_.empty()) {
            // The usual case, a line wholly inside the buffer, is given as a view with no copy.
            text = std::string_view(from, n);
        } else {
            carry_.append(from, n);
            // The finished line moves to line_ so that carry_ can be emptied for the next one
            // while the caller still reads this one. Swapping also keeps the memory of both
            // strings for reuse.
            line_.swap(carry_);
            carry_.clear();
            text = line_;
        }
        return true;
    }
}

// Checks one log line and fills `line`, or returns false with a reason in `problem` that the page
// can show. Each field is checked before the texts are moved out, but source and seconds are set
// on the way, so after a failure `line` is a mix of old and new and must not be used.
bool ParseLine(std::string_view text, std::string_view source, LogLine& line, std::string& problem) {
    nlohmann::json j;
    try {
        j = engine::Json::Parse(text, "", {.maxBytes = kMaxLineBytes, .maxDepth = kMaxLineDepth});
    } catch (const engine::JsonError& e) {
        problem = e.reason().starts_with("not valid JSON") ? "not a JSON object" : e.reason();
        return false;
    }
    if (!j.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    line.source = source;
    const auto time = j.find("time");
    // The order of the tests matters: the text is parsed only when "time" exists and is a string,
    // and the result is stored within the condition. -1 and times before 1970 both end here.
    if (time == j.end() || !time->is_string() ||
        (line.seconds = ParseIsoTime(time->get_ref<const std::string&>())) < 0) {
        problem = "field 'time' is not a UTC time";
        return false;
    }
    const auto name = j.find("name");
    if (name == j.end() || !name->is_string()) {
        problem = "field 'name' is missing or not a text";
        return false;
    }
    const auto kind = j.find("kind");
    if (kind != j.end() && !kind->is_string()) {
        problem = "field 'kind' is not a text";
        return false;
    }
    // The texts can be moved rather than copied because `j` is local and is not read through these
    // members again. A missing kind means "event", and missing params become null, which the later
    // steps test for with is_object.
    line.time = std::move(time->get_ref<std::string&>());
    line.name = std::move(name->get_ref<std::string&>());
    line.kind = kind == j.end() ? "event" : std::move(kind->get_ref<std::string&>());
    const auto params = j.find("params");
    line.params = params == j.end() ? nlohmann::json() : std::move(*params);
    return true;
}

// The counters go on after the list of texts is full, so a log of broken lines cannot fill memory
// and RenderPage can still say how many more there were.
void Figures::Skip(const std::string& where, const std::string& what, bool tooLong) {
    ++skipped_;
    if (tooLong) ++tooLong_;
    if (problems_.size() < kMaxProblemsListed) problems_.push_back(where + ": " + what);
}

void Figures::Attribution(const LogLine&) {
    ++attributionLines_;
}

void Figures::Analytics(const LogLine& line) {
    ++analyticsLines_;
    // Lines need not be in time order, so both ends are compared each time. The first line sets
    // both. On equal times the earliest line read keeps "from" and the latest takes "to". User
    // lines count in this span, though the timeline's own first_ and last_ take events only.
    if (analyticsLines_ == 1 || line.seconds < fromSeconds_) {
        fromSeconds_ = line.seconds;
        from_ = line.time;
    }
    if (analyticsLines_ == 1 || line.seconds >= toSeconds_) {
        toSeconds_ = line.seconds;
        to_ = line.time;
    }
    if (line.kind == "user_property" || line.kind == "user_id") User(line);
    if (line.kind != "event") return;
    ++events_;
    Timeline(line);
    Revenue(line);
    Funnel(line);
}

// Keeps the latest value for each name. At kMaxKeys a new name is counted in beyondLimits_ and
// dropped, but a name already in the table can still change. Numbers, booleans and null are kept
// as they are, while objects and arrays become a short text.
void Figures::User(const LogLine& line) {
    if (!line.params.is_object()) return;
    const auto value = line.params.find("value");
    if (value == line.params.end()) return;
    if (!users_.contains(line.name) && users_.size() >= kMaxKeys) {
        ++beyondLimits_;
        return;
    }
    // A table cell: a long value is cut.
    users_[line.name] =
        value->is_string()
            ? nlohmann::json(engine::Json::ShortText(value->get_ref<const std::string&>(), 200))
        : value->is_primitive() ? *value
                                : nlohmann::json(engine::Json::Excerpt(*value));
}

// Adds one event to its family's counts, first widening the scale when the event stretches the
// span. Since the old counts are merged rather than kept per event, memory follows the number of
// buckets and not the length of the log.
void Figures::Timeline(const LogLine& line) {
    const double t = line.seconds;
    if (!anyEvent_) {
        first_ = last_ = t;
        anyEvent_ = true;
    }
    first_ = std::min(first_, t);
    last_ = std::max(last_, t);
    // A span of 4 s at the 100 ms step gives 40, so the step becomes 200 ms and the ratio 20. The
    // level never goes down, and it stops at the last step.
    while (level_ + 1 < kSteps && (last_ - first_) * 1000 / static_cast<double>(kStep[level_]) >= kMaxBars)
        ++level_;
    // Each new resolution is a multiple of the old one, as it divides a subset of the same steps.
    // Old buckets therefore fall whole into new ones: going from 100 to 500, keys 5 to 9 all
    // become 1. The overflow family must be merged too, or its keys would be read at the wrong
    // scale.
    if (const std::int64_t r = Resolution(level_); r != resolution_) {
        auto coarsen = [&](Family& f) {
            std::map<std::int64_t, std::uint64_t> merged;
            for (const auto& [key, n] : f.buckets) merged[key * resolution_ / r] += n;
            f.buckets.swap(merged);
        };
        for (auto& [_, f] : families_) coarsen(f);
        coarsen(otherFamily_);
        resolution_ = r;
    }
    // Inside the class, Family names the struct, so the function needs its namespace. Past
    // kMaxKeys a new name is counted in otherFamily_, which keeps its events in the chart.
    const std::string family = report::Family(line.name);
    auto it = families_.find(family);
    if (it == families_.end() && families_.size() < kMaxKeys) it = families_.emplace(family, Family{}).first;
    Family& f = it == families_.end() ? otherFamily_ : it->second;
    ++f.total;
    ++f.buckets[Millis(t) / resolution_];
}

// Revenue of the analytics "ad_impression" events (each paid impression sends it once, then a
// second event with the same figures that is not counted). A figure given as text by the
// ad-network platform ("Admob") is in millionths of the currency: the game wrote it so before it
// wrote dollars, as a number, and such logs are still read right. The placement is that of the
// full-screen advertisement shown last; banners and rectangles are their own placements.
void Figures::Revenue(const LogLine& l) {
    static const std::set<std::string, std::less<>> shows = {"ad_inter_show", "ads_reward_show",
                                                             "ad_inter_admob_show", "ad_aoa_show"};
    if (!l.params.is_object()) return;
    // Show events carry no money here; they only set the placement for the impressions that
    // follow. One without a placement text leaves the earlier placement in force.
    if (shows.contains(l.name)) {
        if (const auto p = l.params.find("placement"); p != l.params.end() && p->is_string())
            lastPlacement_ = engine::Json::ShortText(p->get_ref<const std::string&>(), 200);
        return;
    }
    if (l.name != "ad_impression") return;
    const auto v = l.params.find("value");
    double value = v != l.params.end() ? Number(*v) : 0;
    const std::string platform = TextOf(l.params, "ad_platform");
    // The text "12500" thus counts as 0.0125, while the number 0.0125 is taken as it stands.
    if (platform == "Admob" && v != l.params.end() && v->is_string()) value /= 1e6;
    // Lower case makes the search below ignore how the format is written, and "mrec" is tried
    // first, so a format that names both is an mrec.
    const std::string format = Lower(TextOf(l.params, "ad_format"));
    std::string placement = lastPlacement_;
    if (format.find("mrec") != std::string::npos)
        placement = "mrec";
    else if (format.find("banner") != std::string::npos)
        placement = "banner";
    std::string network = engine::Json::ShortText(TextOf(l.params, "ad_source"), 200);
    if (network.empty()) network = platform.empty() ? "(not known)" : engine::Json::ShortText(platform, 200);
    auto& byNetwork = revenue_[placement];
    if (!byNetwork.contains(network)) {
        // The limit is on pairs of placement and network. The lookup above may just have created
        // an empty placement, which is erased so that it does not become a chart label without
        // data. After that byNetwork may no longer be valid, which is why the sum below looks the
        // entry up again.
        if (revenuePairs_ >= kMaxKeys) {
            ++beyondLimits_;
            if (byNetwork.empty()) revenue_.erase(placement);
            placement = network = "(other)";
        } else {
            ++revenuePairs_;
        }
    }
    revenue_[placement][network] += value;
    revenueTotal_ += value;
    // A missing currency is summed under an empty code, which CurrencyText passes over.
    currencies_[engine::Json::ShortText(TextOf(l.params, "currency"), 16)] += value;
    ++impressions_;
}

void Figures::GameLog(std::string_view text) {
    static const std::pair<std::string_view, std::string_view> kinds[] = {
        {"App open ad paid ", "app_open"}, {"Banner view paid ", "collapsible_banner"}};
    for (const auto& [marker, placement] : kinds) {
        const std::size_t at = text.find(marker);
        if (at == std::string_view::npos) continue;
        std::string_view rest = text.substr(at + marker.size());
        long long micros = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), micros);
        if (ec != std::errc() || micros < 0 || end == rest.data() + rest.size() || *end != ' ') return;
        const std::string currency(rest.substr(static_cast<std::size_t>(end - rest.data()) + 1, 3));
        const double value = static_cast<double>(micros) / 1e6;
        revenue_[std::string(placement)][kGameLogSeries] += value;
        revenueTotal_ += value;
        gameLogRevenue_ += value;
        currencies_[currency] += value;
        ++impressions_;
        return;
    }
}

// Adds one to the start, retry or complete count of a level. The column numbers from LevelEvent
// are the indexes of the array, and FunnelJson reads them in the same order.
void Figures::Funnel(const LogLine& l) {
    const auto [column, level] = LevelEvent(l.name);
    if (column < 0) return;
    auto it = levels_.find(level);
    if (it == levels_.end()) {
        if (levels_.size() >= kMaxKeys) {
            ++beyondLimits_;
            return;
        }
        it = levels_.emplace(level, std::array<std::uint64_t, 3>{}).first;
    }
    ++it->second[static_cast<std::size_t>(column)];
}

nlohmann::json Figures::TimelineJson() const {
    nlohmann::json out = {{"labels", nlohmann::json::array()}, {"datasets", nlohmann::json::array()}};
    if (!anyEvent_) return out;
    const std::int64_t step = kStep[level_];
    // Rounds down to a whole step, so bars begin on round times: a first event at 12.34 s with a
    // 500 ms step starts at 12000 ms. If the last is at 15 s, (15000 - 12000) / 500 + 1 makes 7
    // bars.
    const std::int64_t start = Millis(first_) / step * step;
    const auto buckets = static_cast<std::size_t>((Millis(last_) - start) / step + 1);
    // The ten commonest names each get a series; the rest share one.
    std::vector<const std::pair<const std::string, Family>*> byCount;
    for (const auto& f : families_) byCount.push_back(&f);
    // A stable sort leaves names with equal totals in the table's order, so the same log gives the
    // same series and colours each time.
    std::stable_sort(byCount.begin(), byCount.end(),
                     [](const auto* a, const auto* b) { return a->second.total > b->second.total; });
    std::vector<std::pair<std::string, std::vector<std::uint64_t>>> series;
    const bool other = byCount.size() > 10 || otherFamily_.total > 0;
    for (std::size_t i = 0; i < byCount.size() && i < 10; ++i)
        series.emplace_back(byCount[i]->first, std::vector<std::uint64_t>(buckets, 0));
    if (other) series.emplace_back("other events", std::vector<std::uint64_t>(buckets, 0));
    auto add = [&](const Family& f, std::vector<std::uint64_t>& data) {
        // The resolution divides the step and start is a multiple of the step, so a count bucket
        // lies wholly in one bar and the index cannot be negative.
        for (const auto& [key, n] : f.buckets)
            data[static_cast<std::size_t>((key * resolution_ - start) / step)] += n;
    };
    // The first ten go to their own series and the others to index 10, which exists because more
    // than ten families make `other` true.
    for (std::size_t i = 0; i < byCount.size(); ++i)
        add(byCount[i]->second, series[std::min<std::size_t>(i, 10)].second);
    // If otherFamily_ has counts, the last series is "other events". If it has none, this adds
    // nothing to whichever series is last.
    add(otherFamily_, series.back().second);
    const double span = last_ - first_;
    const char* format = span >= 365 * 86400.0 ? "%Y-%m-%d" : span >= 86400 ? "%m-%d %H:%M" : "%H:%M:%S";
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::int64_t at = start + static_cast<std::int64_t>(b) * step;
        std::string label = ClockText(at / 1000, format);
        // Steps under a second are multiples of 100 ms, so one decimal is exact: 12500 ms ends in
        // "12.5".
        if (step < 1000) label += "." + std::to_string(at % 1000 / 100);
        out["labels"].push_back(label);
    }
    for (auto& [label, data] : series) out["datasets"].push_back({{"label", label}, {"data", data}});
    if (step % 1000 == 0)
        out["bucketSeconds"] = step / 1000;
    else
        out["bucketSeconds"] = static_cast<double>(step) / 1000;
    return out;
}

// The currency of the revenue: its code when all of it is in one (USD when there is none).
std::string Figures::CurrencyText() const {
    // Amounts without a code and currencies that sum to zero do not affect the answer. Map keys
    // are distinct, so a second code that gets this far means the total mixes currencies.
    std::string one;
    for (const auto& [code, value] : currencies_) {
        if (code.empty() || value == 0) continue;
        if (!one.empty() && one != code) return "mixed currencies";
        one = code;
    }
    return one.empty() ? "USD" : one;
}

nlohmann::json Figures::RevenueJson() const {
    nlohmann::json out = {{"labels", nlohmann::json::array()},
                          {"datasets", nlohmann::json::array()},
                          {"total", revenueTotal_},
                          {"gameLogTotal", gameLogRevenue_},
                          {"currency", CurrencyText()},
                          {"impressions", impressions_}};
    // Turns sums per placement into one series per network. Every series needs a value for each
    // placement, in the order of the labels, so a pair that never occurred gets 0.
    std::set<std::string> networks;
    for (const auto& [placement, sums] : revenue_) {
        out["labels"].push_back(placement);
        for (const auto& [n, _] : sums) networks.insert(n);
    }
    for (const std::string& n : networks) {
        nlohmann::json data = nlohmann::json::array();
        for (const auto& [placement, sums] : revenue_) {
            auto it = sums.find(n);
            data.push_back(it == sums.end() ? 0.0 : it->second);
        }
        out["datasets"].push_back({{"label", n}, {"data", data}});
    }
    return out;
}

// The four arrays run in parallel: position i in each belongs to the same level.
nlohmann::json Figures::FunnelJson() const {
    nlohmann::json out = {{"labels", nlohmann::json::array()},
                          {"starts", nlohmann::json::array()},
                          {"retries", nlohmann::json::array()},
                          {"completes", nlohmann::json::array()}};
    for (const auto& [level, c] : levels_) {
        out["labels"].push_back("level " + std::to_string(level));
        out["starts"].push_back(c[0]);
        out["retries"].push_back(c[1]);
        out["completes"].push_back(c[2]);
    }
    return out;
}

// The page's script reads these keys by name, so a key changed here must be changed in RenderPage
// too.
nlohmann::json Figures::ToJson() const {
    return {{"timeline", TimelineJson()},
            {"revenue", RevenueJson()},
            {"funnel", FunnelJson()},
            {"userProperties", users_},
            {"counts",
             {{"analyticsEvents", events_},
              {"attributionLines", attributionLines_},
              {"skippedLines", skipped_},
              {"tooLongLines", tooLong_},
              {"beyondLimits", beyondLimits_}}},
            {"span", {{"from", from_}, {"to", to_}}}};
}

namespace {
// Feeds one log to the figures. A file that cannot be opened adds nothing and is not listed as a
// problem, so a report can be made from the logs there are. Attribution lines pass the same checks
// as analytics ones, though they are only counted.
void ReadFile(const std::filesystem::path& file, bool analytics, Figures& figures) {
    LineReader in(file);
    if (!in.open()) return;
    const std::string source = file.filename().string();
    std::uint64_t number = 0;
    std::string_view text;
    bool tooLong = false;
    LogLine line;
    std::string problem;
    while (in.Next(text, tooLong)) {
        // Counted before any line is passed over, so the number in a problem is the real line
        // number in the file, empty lines included.
        ++number;
        if (tooLong) {
            figures.Skip(source + ":" + std::to_string(number),
                         "longer than the " + std::to_string(kMaxLineBytes) + " bytes a line may have", true);
            continue;
        }
        if (text.empty()) continue;
        if (!ParseLine(text, source, line, problem)) {
            figures.Skip(source + ":" + std::to_string(number), problem, false);
            continue;
        }
        if (analytics)
            figures.Analytics(line);
        else
            figures.Attribution(line);
    }
    if (in.failed()) figures.Skip(source + ":" + std::to_string(number + 1), "cannot be read further", false);
}
}  // namespace

Figures ReadLogs(const std::filesystem::path& dataDir) {
    return ReadLogs(dataDir, {});
}

// An empty gameLog means there is none. Its lines are free text, so those that match nothing or
// are too long are passed over without being counted as skipped.
Figures ReadLogs(const std::filesystem::path& dataDir, const std::filesystem::path& gameLog) {
    Figures figures;
    ReadFile(dataDir / "analytics.jsonl", true, figures);
    ReadFile(dataDir / "attribution.jsonl", false, figures);
    if (!gameLog.empty()) {
        LineReader in(gameLog);
        std::string_view text;
        bool tooLong = false;
        while (in.open() && in.Next(text, tooLong))
            if (!tooLong) figures.GameLog(text);
    }
    return figures;
}

// chartJs goes into a script element unchanged, so it must not contain a closing script tag. The
// title and the problems are escaped as markup, and the figures go through ScriptJson.
std::string RenderPage(const Figures& logs, const std::string& chartJs, const std::string& title) {
    const nlohmann::json figures = logs.ToJson();
    std::string problems;
    for (const auto& p : logs.problems()) problems += "<li>" + Escape(p) + "</li>";
    // Skip counts more lines than it lists, so the difference is shown as one last entry.
    if (logs.skipped() > logs.problems().size())
        problems += "<li>and " + std::to_string(logs.skipped() - logs.problems().size()) + " more</li>";
    std::string page = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)" + Escape(title) +
                       R"(</title>
<style>
body { font-family: sans-serif; margin: 24px auto; max-width: 1100px; color: #1d2a44; background: #f6f8fb; }
h1 { margin-bottom: 4px; } .sub { color: #5b6b86; margin-top: 0; }
section { background: #fff; border-radius: 10px; padding: 16px 20px; margin: 18px 0; box-shadow: 0 1px 3px #0002; }
.chart { position: relative; height: 360px; } .empty { color: #5b6b86; font-style: italic; }
table { border-collapse: collapse; } td, th { padding: 4px 12px; border-bottom: 1px solid #dde3ec; text-align: left; }
#status { font-size: 12px; color: #5b6b86; }
</style></head>
<body data-status="loading">
<h1>)" + Escape(title) +
                       R"(</h1>
<p class="sub" id="span"></p>
<section><h2>Summary</h2><table id="summary"></table></section>
<section><h2>Events per name over time</h2><div class="chart"><canvas id="timeline"></canvas></div></section>
<section><h2>Revenue per placement and network</h2><div class="chart"><canvas id="revenue"></canvas></div></section>
<section><h2>Level funnel: first starts, retries and first wins</h2><p class="sub">By progress, as the events count it: a start is numbered by the levels won before it, plus one, not by the level played.</p><div class="chart"><canvas id="funnel"></canvas></div></section>
<section><h2>User properties</h2><table id="users"></table></section>
)";
    if (!problems.empty())
        page += "<section><h2>Skipped lines</h2><p>" + std::to_string(logs.skipped()) + " skipped, " +
                std::to_string(logs.tooLong()) + " of them longer than " + std::to_string(kMaxLineBytes) +
                " bytes.</p><ul>" + problems + "</ul></section>\n";
    // The figures sit in an element of type application/json, which the browser does not run, and
    // the script parses them from there. A chart with no value above zero is replaced by a
    // sentence. The body's data-status goes from "loading" to "ready" or "error", and data-points
    // holds the number of values above zero in each chart, so another program can tell when and
    // what the page has drawn.
    page += R"(<p id="status"></p>
<script>
)" + chartJs +
            R"(
</script>
<script type="application/json" id="figures">)" +
            ScriptJson(figures) + R"(</script>
<script>
(function () {
  var status = document.getElementById('status');
  function fail(message) { document.body.dataset.status = 'error'; status.textContent = 'error: ' + message; }
  window.addEventListener('error', function (e) { fail(e.message); });
  try {
    var f = JSON.parse(document.getElementById('figures').textContent);
    var palette = ['#2f80ed', '#27ae60', '#f2994a', '#eb5757', '#9b51e0', '#56ccf2', '#f2c94c', '#219653',
                   '#bb6bd9', '#828282', '#b0b8c4'];
    function colour(i) { return palette[i % palette.length]; }
    function row(table, cells) {
      var tr = document.createElement('tr');
      cells.forEach(function (c) { var td = document.createElement('td'); td.textContent = c; tr.appendChild(td); });
      table.appendChild(tr);
    }
    function empty(id, text) {
      var box = document.getElementById(id).parentNode, p = document.createElement('p');
      p.className = 'empty'; p.textContent = text; box.parentNode.replaceChild(p, box);
    }
    var points = {};
    function sum(datasets) {
      return datasets.reduce(function (n, d) { return n + d.data.filter(function (v) { return v > 0; }).length; }, 0);
    }
    function bar(id, labels, datasets, stacked, yTitle, counts) {
      points[id] = sum(datasets);
      if (!labels.length || !points[id]) return false;
      new Chart(document.getElementById(id), {
        type: 'bar',
        data: { labels: labels, datasets: datasets.map(function (d, i) {
          return { label: d.label, data: d.data, backgroundColor: colour(i) }; }) },
        options: { animation: false, responsive: true, maintainAspectRatio: false,
                   scales: { x: { stacked: stacked }, y: { stacked: stacked, beginAtZero: true,
                             ticks: counts ? { precision: 0 } : {},
                             title: { display: true, text: yTitle } } } }
      });
      return true;
    }
    document.getElementById('span').textContent = f.span.from ? 'From ' + f.span.from + ' to ' + f.span.to : 'No analytics events';
    var summary = document.getElementById('summary');
    row(summary, ['Analytics events', String(f.counts.analyticsEvents)]);
    row(summary, ['Attribution lines', String(f.counts.attributionLines)]);
    row(summary, ['Paid impressions', String(f.revenue.impressions)]);
    row(summary, ['Revenue', f.revenue.total.toFixed(4) + ' ' + f.revenue.currency]);
    if (f.revenue.gameLogTotal > 0)
      row(summary, ['of which from the game\'s output only (ad network app-open and banners)',
                    f.revenue.gameLogTotal.toFixed(4) + ' ' + f.revenue.currency]);
    row(summary, ['Levels started', String(f.funnel.labels.length)]);
    if (f.counts.skippedLines) row(summary, ['Skipped lines', String(f.counts.skippedLines)]);
    if (f.counts.tooLongLines) row(summary, ['Skipped as too long', String(f.counts.tooLongLines)]);
    if (f.counts.beyondLimits) row(summary, ['Lines past the table limits (not charted)', String(f.counts.beyondLimits)]);
    var users = document.getElementById('users');
    Object.keys(f.userProperties).forEach(function (k) { row(users, [k, String(f.userProperties[k])]); });
    if (!bar('timeline', f.timeline.labels, f.timeline.datasets, true, 'events every ' + f.timeline.bucketSeconds + ' s', true))
      empty('timeline', 'No events recorded.');
    if (!bar('revenue', f.revenue.labels, f.revenue.datasets, true, 'revenue (' + f.revenue.currency + ')', false))
      empty('revenue', 'No revenue recorded.');
    if (!bar('funnel', f.funnel.labels, [{ label: 'first start', data: f.funnel.starts },
                                         { label: 'retry', data: f.funnel.retries },
                                         { label: 'first win', data: f.funnel.completes }], false, 'events', true))
      empty('funnel', 'No level events recorded.');
    if (document.body.dataset.status === 'error') return;
    document.body.dataset.status = 'ready';
    document.body.dataset.points = [points.timeline, points.revenue, points.funnel].join(',');
    status.textContent = '';
  } catch (e) { fail(e.message); }
})();
</script>
</body></html>
)";
    return page;
}

}  // namespace report
