/*
 * Turns two JSON Lines logs into one HTML page of charts and tables. ReadLogs parses and
 * time-sorts the lines, Figures reduces them to one JSON document of counts and chart series, and
 * RenderPage embeds that document in a page whose own script draws it. The chart builders rely on
 * what reading established: parsed times, object checks left to them for params, and time order
 * for revenue and user properties. Lines that cannot be used become problem texts, which travel
 * with the logs and are listed on the page.
 */
#include "EventReport.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <regex>
#include <set>

namespace report {

namespace {

// Makes text fit for HTML element content. Each character is looked at once, so the "&" of an
// entity just written is not escaped again. A single quote passes unchanged, so the result does
// not belong inside a single-quoted attribute.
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
    // The replace handler turns invalid UTF-8 from a log into U+FFFD; the default handler would
    // throw and no page would be made.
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

// Appends the usable lines of one file to out and one problem text per rejected line to problems.
// A file that cannot be opened adds nothing to either, so a log that was never written is not an
// error.
void ReadFile(const std::filesystem::path& file, std::vector<LogLine>& out,
              std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) return;
    const std::string source = file.filename().string();
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Counted before the blank-line test, so the number in a problem text, such as
        // "analytics.jsonl:3: ", matches the line in an editor.
        ++number;
        if (text.empty()) continue;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        // With exceptions off, bad JSON gives a discarded value instead of a throw, so one broken
        // line does not end the reading.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            problems.push_back(where + "not a JSON object");
            continue;
        }
        LogLine line{.source = source};
        // The order of the tests matters: contains comes first because operator[] would insert a
        // missing key, and the type test guards the conversion to text. The parsed time is stored
        // in the same condition; a negative result marks a failure, which also rules out times
        // before 1970.
        if (!j.contains("time") || !j["time"].is_string() || (line.seconds = ParseIsoTime(j["time"])) < 0) {
            problems.push_back(where + "field 'time' is not a UTC time");
            continue;
        }
        if (!j.contains("name") || !j["name"].is_string()) {
            problems.push_back(where + "field 'name' is missing or not a text");
            continue;
        }
        line.time = j["time"];
        line.name = j["name"];
        // A line without a kind counts as an event.
        line.kind = j.value("kind", "event");
        // Missing params stay null, and params may be of another JSON type, so users of this field
        // test is_object() before looking inside.
        line.params = j.contains("params") ? j["params"] : nlohmann::json();
        out.push_back(std::move(line));
    }
}

// Reads a figure given as a number or as text. Text is read up to the first character that does
// not fit, so "12.5 USD" gives 12.5; text with no leading number, and values of other types, give
// 0.
double Number(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        try {
            return std::stod(v.get<std::string>());
        } catch (...) {
        }
    }
    return 0;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, so a char that may be signed
    // is made unsigned first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Formats a UTC time for an axis label: "06-01 13:00" with the date, "13:00:05" without it.
std::string ClockText(double seconds, bool withDate) {
    const std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, withDate ? "%m-%d %H:%M" : "%H:%M:%S", &tm);
    return buf;
}

// Names that only differ in their level number share one series: "level_start_…".
std::string Family(const std::string& name) {
    // The digits must end the name and be at least three: "level_start_012" becomes
    // "level_start_…", while "level_12" stays as it is. The regex is static so that it is compiled
    // once, not for each event.
    static const std::regex numbered(R"((.*_)\d{3,})");
    std::smatch m;
    return std::regex_match(name, m, numbered) ? m[1].str() + "\u2026" : name;
}

// Counts events per name family and time bucket, as one row of numbers per series, each as long as
// the labels.
nlohmann::json Timeline(const std::vector<LogLine>& analytics) {
    std::vector<const LogLine*> events;
    for (const auto& l : analytics)
        if (l.kind == "event") events.push_back(&l);
    nlohmann::json out = {{"labels", nlohmann::json::array()}, {"datasets", nlohmann::json::array()}};
    // With no events there is no bucketSeconds key; the page then shows its empty text instead of
    // a chart.
    if (events.empty()) return out;
    double first = events.front()->seconds, last = first;
    std::map<std::string, int> counts;
    for (const LogLine* e : events) {
        first = std::min(first, e->seconds);
        last = std::max(last, e->seconds);
        ++counts[Family(e->name)];
    }
    // The smallest round step that keeps the chart within 40 bars.
    constexpr double steps[] = {1,   2,   5,    10,   15,   30,    60,    120,  300,
                                600, 900, 1800, 3600, 7200, 21600, 43200, 86400};
    // Used when no listed step fits, that is for spans of 40 days or more. Multiples of a week
    // from the epoch begin on a Thursday, 00:00 UTC.
    double step = 86400 * 7;
    // The steps must stay in ascending order, since the first that fits is taken. A span of 600 s
    // gives 600 / 15 = 40, which is not below 40, so the step becomes 30.
    for (double s : steps)
        if ((last - first) / s < 40) {
            step = s;
            break;
        }
    // Buckets begin at multiples of the step, not at the first event, so labels fall on round
    // times. With step 30 and events from 12:00:10 to 12:10:10, start is 12:00:00 and 610 / 30
    // gives 20, plus one for the last event's own bucket: 21.
    const double start = std::floor(first / step) * step;
    const int buckets = static_cast<int>(std::floor((last - start) / step)) + 1;
    // The ten commonest names each get a series; the rest share one.
    std::vector<std::pair<std::string, int>> byCount(counts.begin(), counts.end());
    // The map delivers names in alphabetical order and the stable sort keeps it among equal
    // counts, so the same log gives the same series and colours.
    std::stable_sort(byCount.begin(), byCount.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::map<std::string, int> series;
    std::vector<std::string> names;
    for (size_t i = 0; i < byCount.size() && i < 10; ++i) {
        series[byCount[i].first] = static_cast<int>(names.size());
        names.push_back(byCount[i].first);
    }
    // Must stay the last name added: the counting loop below sends families without a series to
    // the last row.
    if (byCount.size() > 10) names.push_back("other events");
    std::vector<std::vector<int>> data(names.size(), std::vector<int>(static_cast<size_t>(buckets), 0));
    for (const LogLine* e : events) {
        const auto b = static_cast<size_t>(std::floor((e->seconds - start) / step));
        auto it = series.find(Family(e->name));
        // A family is missing from series only when there are more than ten, and then the last row
        // is "other events".
        const size_t s = it == series.end() ? names.size() - 1 : static_cast<size_t>(it->second);
        ++data[s][b];
    }
    // Spans of a day or more get the date in their labels, as clock times alone would repeat.
    for (int b = 0; b < buckets; ++b)
        out["labels"].push_back(ClockText(start + b * step, last - first >= 86400));
    for (size_t s = 0; s < names.size(); ++s)
        out["datasets"].push_back({{"label", names[s]}, {"data", data[s]}});
    out["bucketSeconds"] = step;
    return out;
}

// Revenue of the analytics "ad_impression" events (each paid impression sends it once, then a
// second event with the same figures that is not counted). A figure given as text by the
// ad-network platform ("Admob") is in millionths of the currency. The placement is that of the
// full-screen advertisement shown last; banners and rectangles are their own placements.
nlohmann::json Revenue(const std::vector<LogLine>& analytics) {
    static const std::set<std::string> shows = {"ad_inter_show", "ads_reward_show", "ad_inter_admob_show",
                                                "ad_aoa_show"};
    // Stands for impressions that come before the first show event.
    std::string lastPlacement = "(not known)";
    std::map<std::string, std::map<std::string, double>> byPlacement;  // placement -> network -> sum
    std::set<std::string> networks;
    double total = 0;
    int impressions = 0;
    for (const auto& l : analytics) {
        if (l.kind != "event" || !l.params.is_object()) continue;
        if (shows.contains(l.name) && l.params.contains("placement") && l.params["placement"].is_string()) {
            lastPlacement = l.params["placement"];
            continue;
        }
        if (l.name != "ad_impression") continue;
        double value = l.params.contains("value") ? Number(l.params["value"]) : 0;
        const std::string platform = l.params.value("ad_platform", "");
        // The text "2500" from this platform counts as 0.0025, while a JSON number 2500 is taken
        // as it is. The type has to be tested on the raw value, because Number has already hidden
        // it.
        if (platform == "Admob" && l.params.contains("value") && l.params["value"].is_string()) value /= 1e6;
        const std::string format = Lower(l.params.value("ad_format", ""));
        std::string placement = lastPlacement;
        // The format overrides the carried placement for this impression only; lastPlacement stays
        // set for the full-screen ones that follow.
        if (format.find("mrec") != std::string::npos)
            placement = "mrec";
        else if (format.find("banner") != std::string::npos)
            placement = "banner";
        std::string network = l.params.value("ad_source", "");
        // An impression without a source is filed under its platform, so its revenue still appears
        // in the chart and the total.
        if (network.empty()) network = platform.empty() ? "(not known)" : platform;
        byPlacement[placement][network] += value;
        networks.insert(network);
        total += value;
        ++impressions;
    }
    nlohmann::json out = {{"labels", nlohmann::json::array()},
                          {"datasets", nlohmann::json::array()},
                          {"total", total},
                          {"impressions", impressions}};
    for (const auto& [placement, _] : byPlacement) out["labels"].push_back(placement);
    for (const std::string& n : networks) {
        nlohmann::json data = nlohmann::json::array();
        // Goes through the placements in the same order as the labels and fills gaps with 0,
        // because a chart matches data to labels by position. A network seen only in the second of
        // three placements gives 0, x, 0.
        for (const auto& [placement, sums] : byPlacement) {
            auto it = sums.find(n);
            data.push_back(it == sums.end() ? 0.0 : it->second);
        }
        out["datasets"].push_back({{"label", n}, {"data", data}});
    }
    return out;
}

// Counts start, retry and complete events per level: "level_retry_012" adds one to column 1 of
// level 12.
nlohmann::json Funnel(const std::vector<LogLine>& analytics) {
    static const std::regex pattern(R"(level_(start|retry|complete)_(\d{3,}))");
    std::map<int, std::array<int, 3>> levels;
    for (const auto& l : analytics) {
        std::smatch m;
        if (l.kind != "event" || !std::regex_match(l.name, m, pattern)) continue;
        const int level = std::stoi(m[2].str());
        const int column = m[1] == "start" ? 0 : m[1] == "retry" ? 1 : 2;
        // A new level begins with three zeros, so one seen only through a retry still gets a full
        // row. The integer key sorts level 2 before level 10 and merges numbers that differ in
        // leading zeros.
        ++levels[level][static_cast<size_t>(column)];
    }
    nlohmann::json out = {{"labels", nlohmann::json::array()},
                          {"starts", nlohmann::json::array()},
                          {"retries", nlohmann::json::array()},
                          {"completes", nlohmann::json::array()}};
    for (const auto& [level, c] : levels) {
        out["labels"].push_back("level " + std::to_string(level));
        out["starts"].push_back(c[0]);
        out["retries"].push_back(c[1]);
        out["completes"].push_back(c[2]);
    }
    return out;
}

}  // namespace

// Gives seconds since 1970 in UTC, with the fraction kept, or -1 for text of another form:
// "1970-01-02T00:00:00.5Z" gives 86400.5. The final Z is required, so times with an offset are
// refused.
double ParseIsoTime(const std::string& text) {
    static const std::regex pattern(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(\.\d+)?Z)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return -1;
    std::tm tm{};
    tm.tm_year = std::stoi(m[1]) - 1900;
    tm.tm_mon = std::stoi(m[2]) - 1;
    tm.tm_mday = std::stoi(m[3]);
    tm.tm_hour = std::stoi(m[4]);
    tm.tm_min = std::stoi(m[5]);
    tm.tm_sec = std::stoi(m[6]);
    // The pattern fixes only the number of digits, so ranges are tested here; otherwise timegm
    // would quietly carry month 13 into the next year. Second 60 is let through for leap seconds
    // and counts as the next minute's start.
    if (tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 60)
        return -1;
    // The group includes its point, so ".25" becomes "0.25".
    const double fraction = m[7].matched ? std::stod("0" + m[7].str()) : 0;
    // timegm reads the fields as UTC; mktime would shift them by the local time zone.
    return static_cast<double>(timegm(&tm)) + fraction;
}

Logs ReadLogs(const std::filesystem::path& dataDir) {
    Logs logs;
    ReadFile(dataDir / "analytics.jsonl", logs.analytics, logs.problems);
    ReadFile(dataDir / "attribution.jsonl", logs.attribution, logs.problems);
    // The sort is stable, so lines with equal times keep their file order. Revenue needs this when
    // an advertisement's show event and its impression carry the same time.
    auto byTime = [](const LogLine& a, const LogLine& b) { return a.seconds < b.seconds; };
    std::stable_sort(logs.analytics.begin(), logs.analytics.end(), byTime);
    std::stable_sort(logs.attribution.begin(), logs.attribution.end(), byTime);
    return logs;
}

// Builds the document the page's script reads; the key names here and in that script must change
// together.
nlohmann::json Figures(const Logs& logs) {
    nlohmann::json users = nlohmann::json::object();
    for (const auto& l : logs.analytics)
        if ((l.kind == "user_property" || l.kind == "user_id") && l.params.is_object() &&
            l.params.contains("value"))
            users[l.name] = l.params["value"];
    int events = 0;
    for (const auto& l : logs.analytics) events += l.kind == "event";
    // The span takes the first and last analytics lines of whatever kind, so it depends on the
    // sorting too. skippedLines equals the number of problems because reading drops a line at its
    // first problem; blank lines are not counted.
    return {{"timeline", Timeline(logs.analytics)},
            {"revenue", Revenue(logs.analytics)},
            {"funnel", Funnel(logs.analytics)},
            {"userProperties", users},
            {"counts",
             {{"analyticsEvents", events},
              {"attributionLines", logs.attribution.size()},
              {"skippedLines", logs.problems.size()}}},
            {"span",
             {{"from", logs.analytics.empty() ? "" : logs.analytics.front().time},
              {"to", logs.analytics.empty() ? "" : logs.analytics.back().time}}}};
}

// Joins page text, figures and chart library into one document that loads nothing else itself.
// chartJs goes in as it is: it must define a global Chart and must not contain a closing script
// tag. The title is escaped in both places it is used.
std::string RenderPage(const Logs& logs, const std::string& chartJs, const std::string& title) {
    const nlohmann::json figures = Figures(logs);
    std::string problems;
    for (const auto& p : logs.problems) problems += "<li>" + Escape(p) + "</li>";
    // The element ids are those the script looks up, and each canvas needs its own surrounding
    // box, which is replaced as a whole when there is nothing to draw. data-status starts as
    // "loading" and ends as "ready" or "error".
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
<section><h2>Level funnel: first starts, retries and first wins</h2><div class="chart"><canvas id="funnel"></canvas></div></section>
<section><h2>User properties</h2><table id="users"></table></section>
)";
    if (!problems.empty()) page += "<section><h2>Skipped lines</h2><ul>" + problems + "</ul></section>\n";
    // The library comes first because the last script calls Chart. The figures sit in a script of
    // a JSON type, which the browser does not run but the page can read as text. A chart is drawn
    // only if some value is above zero. data-points then holds the number of such values per
    // chart, in the order timeline, revenue, funnel: rows [1,0] and [2,3] count as 3. An error
    // already reported is not overwritten by "ready".
    page += R"(<p id="status">loading</p>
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
    row(summary, ['Revenue', f.revenue.total.toFixed(4)]);
    row(summary, ['Levels started', String(f.funnel.labels.length)]);
    if (f.counts.skippedLines) row(summary, ['Skipped lines', String(f.counts.skippedLines)]);
    var users = document.getElementById('users');
    Object.keys(f.userProperties).forEach(function (k) { row(users, [k, String(f.userProperties[k])]); });
    if (!bar('timeline', f.timeline.labels, f.timeline.datasets, true, 'events every ' + f.timeline.bucketSeconds + ' s', true))
      empty('timeline', 'No events recorded.');
    if (!bar('revenue', f.revenue.labels, f.revenue.datasets, true, 'revenue', false))
      empty('revenue', 'No revenue recorded.');
    if (!bar('funnel', f.funnel.labels, [{ label: 'first start', data: f.funnel.starts },
                                         { label: 'retry', data: f.funnel.retries },
                                         { label: 'first win', data: f.funnel.completes }], false, 'events', true))
      empty('funnel', 'No level events recorded.');
    if (document.body.dataset.status === 'error') return;
    document.body.dataset.status = 'ready';
    document.body.dataset.points = [points.timeline, points.revenue, points.funnel].join(',');
    status.textContent = 'ready: ' + points.timeline + ' timeline, ' + points.revenue + ' revenue, ' + points.funnel + ' funnel points';
  } catch (e) { fail(e.message); }
})();
</script>
</body></html>
)";
    return page;
}

}  // namespace report
