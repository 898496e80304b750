/*
 * Turns a recorded play into JSON and back, and tells whether it can be played here. ToJson and
 * FromJson mirror each other, so a field added to one needs its partner in the other; FromJson
 * stops at the first bad value with a ReplayError naming the source and the field. Read and Write
 * put files around them. IdentifyLevelFile hashes the level and the prefabs, and WhyNotPlayable
 * compares those hashes and the build with the recorded ones.
 */
#include "game/gameplay/replay/ReplayFile.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "game/data/level/TiledLoader.h"

namespace Zorvin::RagdollBreak {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The order must match FingerEvent::Kind: ToJson indexes this table by kind, and FromJson turns a
// name's position back into the kind.
constexpr const char* kEventNames[] = {"press", "drag", "release"};
// A replay longer than this many frames (an hour at 60 a second) is not one the game wrote.
constexpr long long kMaxFrames = 60LL * 60 * 60;

// A running digest over OpenSSL's context: any number of Add calls, then Hex once, since it closes
// the digest. Copies are forbidden because both would free the same context.
class Sha256 {
public:
    Sha256() : ctx_(EVP_MD_CTX_new()) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 is not available from the crypto library");
    }
    ~Sha256() { EVP_MD_CTX_free(ctx_); }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void Add(const std::string& bytes) { EVP_DigestUpdate(ctx_, bytes.data(), bytes.size()); }
    std::string Hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
        unsigned int n = 0;
        EVP_DigestFinal_ex(ctx_, out.data(), &n);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        // Two digits a byte, high half first: 0xAF becomes "af", and the 32 bytes of SHA-256 make
        // 64 characters.
        for (unsigned i = 0; i < n; ++i) {
            hex += digits[out[i] >> 4];
            hex += digits[out[i] & 15];
        }
        return hex;
    }

private:
    EVP_MD_CTX* ctx_;
};

std::string Bytes(const fs::path& file) {
    return engine::Json::ReadFile(file, Levels::kMaxFileBytes);
}

// Floats as JSON numbers that read back to the same float.
Json Number(float v) {
    // Widening a float to double is exact, so the cast back in FromJson restores the same value.
    return static_cast<double>(v);
}

[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& why) {
    throw ReplayError(source + ": " + field + ": " + why);
}

// The result points into doc, which has to outlive it.
const Json& Member(const Json& doc, const char* name, const std::string& source) {
    const auto it = doc.find(name);
    if (it == doc.end()) Fail(source, name, "missing");
    return *it;
}

// Takes JSON integers alone; 3.0 is refused because the parser stores it as a floating-point
// number.
long long WholeNumber(const Json& v, const std::string& source, const std::string& field, long long lo,
                      long long hi) {
    if (!v.is_number_integer())
        Fail(source, field, "must be a whole number, not " + engine::Json::Excerpt(v));
    // Huge unsigned values are capped before the cast: 18446744073709551615 would otherwise turn
    // into -1 and could be reported, or accepted, as a small number.
    const long long n = v.is_number_unsigned()
                            ? static_cast<long long>(std::min<std::uint64_t>(
                                  v.get<std::uint64_t>(), std::numeric_limits<long long>::max()))
                            : v.get<long long>();
    if (n < lo || n > hi)
        Fail(source, field,
             std::to_string(n) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    return n;
}

// Whole numbers pass as well. The finite test comes first because a NaN would slip through both
// comparisons.
double RealNumber(const Json& v, const std::string& source, const std::string& field, double lo, double hi) {
    if (!v.is_number()) Fail(source, field, "must be a number, not " + engine::Json::Excerpt(v));
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
        Fail(source, field,
             engine::Json::Excerpt(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    return d;
}

std::string Text(const Json& v, const std::string& source, const std::string& field) {
    if (!v.is_string()) Fail(source, field, "must be a text, not " + engine::Json::Excerpt(v));
    return v.get<std::string>();
}

}  // namespace

// Adds up the frames before the given one: with a clock of 0.5, 0.5, 0.25, frame 2 starts at 1.0.
// A frame past the end gives the whole length, and zero or less gives 0.
double Replay::TimeAt(int frame) const {
    double t = 0;
    for (int f = 0; f < frame && f < static_cast<int>(clock.size()); ++f)
        t += clock[static_cast<std::size_t>(f)];
    return t;
}

// The ordered JSON type keeps keys in the order they are set here, so the file reads from identity
// to outcome.
std::string Replay::ToJson() const {
    Json doc;
    doc["format"] = kFormat;
    doc["build"] = build;
    doc["level"] = level;
    doc["levelFile"] = identity.levelFile;
    doc["levelSha256"] = identity.levelSha256;
    doc["prefabsSha256"] = identity.prefabsSha256;
    doc["random"] = random;
    doc["start"] = engine::Loop::PhaseName(start.phase);
    doc["startStep"] = start.step;
    doc["fixedPhase"] = fixedPhase;
    doc["levelStarts"] = levelStarts;
    doc["immortal"] = immortal;
    Json runs = Json::array();
    // Equal neighbours are packed into [seconds, frames] runs: 0.5, 0.5, 0.25 becomes [0.5, 2],
    // [0.25, 1]. FromJson unpacks them.
    for (std::size_t i = 0; i < clock.size();) {
        std::size_t j = i;
        while (j < clock.size() && clock[j] == clock[i]) ++j;
        runs.push_back(Json::array({Number(clock[i]), j - i}));
        i = j;
    }
    doc["clock"] = std::move(runs);
    Json events = Json::array();
    // The running time of each event, for people reading the file.
    double t = 0;
    int at = 0;
    // t and at carry on from one event to the next, so the clock is walked once; this relies on
    // the events being in frame order.
    for (const FingerEvent& e : input) {
        for (; at < e.frame && at < static_cast<int>(clock.size()); ++at)
            t += clock[static_cast<std::size_t>(at)];
        Json ev;
        ev["frame"] = e.frame;
        // Rounded to four decimals, 1.23456 to 1.2346. FromJson does not read it; the frame number
        // is what counts.
        ev["time"] = std::round(t * 1e4) / 1e4;
        ev["event"] = kEventNames[e.kind];
        ev["x"] = Number(e.at.x);
        ev["y"] = Number(e.at.y);
        // Written for presses alone, where FromJson requires it.
        if (e.kind == FingerEvent::Press) ev["reach"] = Number(e.reach);
        events.push_back(std::move(ev));
    }
    doc["input"] = std::move(events);
    doc["outcome"] = {{"won", outcome.won}, {"frame", outcome.frame}, {"joint", outcome.joint}};
    return doc.dump(1) + "\n";
}

// Builds the replay field by field and returns it only when the whole document has passed; source
// is used just to name the file in messages.
Replay Replay::FromJson(const std::string& text, const std::string& source) {
    Json doc;
    try {
        // Size and nesting are limited while parsing, and parser errors become ReplayError, so
        // callers have one type to catch.
        doc = engine::Json::Parse<Json>(text, source, {.maxBytes = kMaxBytes, .maxDepth = 8});
    } catch (const engine::JsonError& e) {
        throw ReplayError(e.what());
    }
    if (!doc.is_object()) Fail(source, "the file", "is not a JSON object");
    const long long format = WholeNumber(Member(doc, "format", source), source, "format", 0, 1000000);
    // Checked before the other fields, so a file of another format is told so instead of being
    // blamed for a missing member.
    if (format != kFormat)
        Fail(source, "format",
             "is " + std::to_string(format) + "; this build reads replays of format " +
                 std::to_string(kFormat));
    Replay r;
    r.build = Text(Member(doc, "build", source), source, "build");
    r.level = static_cast<int>(WholeNumber(Member(doc, "level", source), source, "level", 1, 100000));
    r.identity.levelFile = Text(Member(doc, "levelFile", source), source, "levelFile");
    r.identity.levelSha256 = Text(Member(doc, "levelSha256", source), source, "levelSha256");
    r.identity.prefabsSha256 = Text(Member(doc, "prefabsSha256", source), source, "prefabsSha256");
    r.random = Text(Member(doc, "random", source), source, "random");
    {
        // A trial read into a throwaway generator: the standard stream operator sets the fail bit
        // on text that is not a generator state. The replay keeps the text itself.
        std::istringstream in(r.random);
        std::mt19937 probe;
        in >> probe;
        if (in.fail()) Fail(source, "random", "is not the state of the random source");
    }
    const std::string start = Text(Member(doc, "start", source), source, "start");
    const std::optional<engine::Loop::Phase> phase = engine::Loop::PhaseNamed(start);
    if (!phase) Fail(source, "start", "'" + engine::Json::ShortText(start) + "' is not a part of the frame");
    r.start.phase = *phase;
    r.start.step =
        static_cast<int>(WholeNumber(Member(doc, "startStep", source), source, "startStep", 0, 100));
    r.fixedPhase = RealNumber(Member(doc, "fixedPhase", source), source, "fixedPhase", 0, 0.02);
    r.levelStarts =
        static_cast<int>(WholeNumber(Member(doc, "levelStarts", source), source, "levelStarts", 0, 1 << 30));
    const Json& immortal = Member(doc, "immortal", source);
    if (!immortal.is_boolean()) Fail(source, "immortal", "must be true or false");
    r.immortal = immortal.get<bool>();

    const Json& clock = Member(doc, "clock", source);
    if (!clock.is_array()) Fail(source, "clock", "must be a list of [seconds, frames]");
    long long frames = 0;
    for (std::size_t i = 0; i < clock.size(); ++i) {
        const std::string field = "clock[" + std::to_string(i) + "]";
        const Json& run = clock[i];
        if (!run.is_array() || run.size() != 2) Fail(source, field, "must be [seconds, frames]");
        const auto seconds = static_cast<float>(RealNumber(run[0], source, field + "[0]", 0, 1));
        const long long count = WholeNumber(run[1], source, field + "[1]", 1, kMaxFrames);
        frames += count;
        // The total is tested before the frames are stored, so a short file cannot unpack into a
        // huge clock. With the limit at 216000, a run of 216000 fits and one more frame after it
        // fails.
        if (frames > kMaxFrames)
            Fail(source, "clock", "holds more than " + std::to_string(kMaxFrames) + " frames");
        r.clock.insert(r.clock.end(), static_cast<std::size_t>(count), seconds);
    }
    const Json& input = Member(doc, "input", source);
    if (!input.is_array()) Fail(source, "input", "must be a list of finger events");
    int last = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const std::string field = "input[" + std::to_string(i) + "]";
        const Json& ev = input[i];
        if (!ev.is_object()) Fail(source, field, "must be an object");
        FingerEvent e;
        // The bound is the frame count, one past the last index: with 100 frames, an event at
        // frame 100 is still accepted.
        e.frame =
            static_cast<int>(WholeNumber(Member(ev, "frame", source), source, field + ".frame", 0, frames));
        // Equal frames are fine, so a press and a release may share one; going backwards would
        // break the single walk in ToJson.
        if (e.frame < last)
            Fail(source, field + ".frame",
                 "goes back in time (frame " + std::to_string(last) + " came first)");
        last = e.frame;
        const std::string kind = Text(Member(ev, "event", source), source, field + ".event");
        const auto* name = std::find(std::begin(kEventNames), std::end(kEventNames), kind);
        if (name == std::end(kEventNames))
            Fail(source, field + ".event",
                 "'" + engine::Json::ShortText(kind) + "' is not press, drag or release");
        // The distance from the table's start is the kind: "release" is entry 2.
        e.kind = static_cast<FingerEvent::Kind>(name - std::begin(kEventNames));
        e.at.x = static_cast<float>(RealNumber(Member(ev, "x", source), source, field + ".x", -1e4, 1e4));
        e.at.y = static_cast<float>(RealNumber(Member(ev, "y", source), source, field + ".y", -1e4, 1e4));
        // A drag or release keeps the default reach.
        if (e.kind == FingerEvent::Press)
            e.reach =
                static_cast<float>(RealNumber(Member(ev, "reach", source), source, field + ".reach", 0, 1e4));
        r.input.push_back(e);
    }
    const Json& outcome = Member(doc, "outcome", source);
    if (!outcome.is_object()) Fail(source, "outcome", "must be an object");
    const Json& won = Member(outcome, "won", source);
    if (!won.is_boolean()) Fail(source, "outcome.won", "must be true or false");
    r.outcome.won = won.get<bool>();
    r.outcome.frame = static_cast<int>(
        WholeNumber(Member(outcome, "frame", source), source, "outcome.frame", 0, kMaxFrames));
    // Needed even when the level was not won, as ToJson writes it in both cases.
    r.outcome.joint = Text(Member(outcome, "joint", source), source, "outcome.joint");
    return r;
}

// A file that cannot be read or is over kMaxBytes ends in ReplayError, like one with bad contents.
Replay Replay::Read(const fs::path& file) {
    std::string text;
    try {
        text = engine::Json::ReadFile(file, kMaxBytes);
    } catch (const engine::JsonError& e) {
        throw ReplayError(e.what());
    }
    return FromJson(text, file.string());
}

// Writes to a ".new" file beside the target and renames it into place, so a failed write leaves an
// earlier replay as it was.
void Replay::Write(const fs::path& file) const {
    const fs::path temp = file.string() + ".new";
    {
        // The inner block closes the stream before the rename. Flushing first brings out write
        // errors while they can still be tested.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToJson();
        out.flush();
        if (!out) throw ReplayError(temp.string() + ": cannot be written");
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        // Reuses ec to keep the clean-up from throwing; the ReplayError below is the one that
        // matters.
        fs::remove(temp, ec);
        throw ReplayError(file.string() + ": cannot be written");
    }
}

LevelIdentity IdentifyLevel(int level) {
    return IdentifyLevelFile(engine::Resources::Find("levels/Level_" + std::to_string(level), {".tmj"}));
}

// The level and the prefabs get separate digests, so WhyNotPlayable can tell which of them
// changed.
LevelIdentity IdentifyLevelFile(const fs::path& file) {
    LevelIdentity id;
    id.levelFile = file.filename().string();
    Sha256 own;
    own.Add(Bytes(file));
    id.levelSha256 = own.Hex();
    // Every prefab, by name: a level may name any of them.
    std::vector<fs::path> prefabs;
    std::error_code ec;
    const fs::path dir = engine::Paths::AssetsDir() / "prefabs";
    // Takes the files directly in the folder, not in subfolders. The error code stands in for
    // exceptions: a missing folder gives an empty list and the digest of no bytes.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) prefabs.push_back(it->path());
    // Directory order is unspecified; without sorting, the same prefabs could give different
    // digests.
    std::sort(prefabs.begin(), prefabs.end());
    Sha256 all;
    for (const fs::path& p : prefabs) {
        // The name goes in too, so renaming a prefab changes the digest. The zero byte marks where
        // the name ends; without it "ab" holding "c" would hash like "a" holding "bc".
        all.Add(p.filename().string() + '\0');
        all.Add(Bytes(p));
    }
    id.prefabsSha256 = all.Hex();
    return id;
}

// Returns nothing when the replay can be played, otherwise the first difference found: build, then
// level, then prefabs. Whole digests are compared; the message shows their first 12 characters.
std::optional<std::string> WhyNotPlayable(const Replay& r, const std::string& build,
                                          const LevelIdentity& here) {
    if (r.build != build)
        return "it was recorded by " + r.build + ", and this is " + build +
               ": a replay is exact only in the build that recorded it";
    if (r.identity.levelFile != here.levelFile || r.identity.levelSha256 != here.levelSha256)
        return "it was recorded on another version of level " + std::to_string(r.level) + " (" +
               r.identity.levelFile + " sha256 " + r.identity.levelSha256.substr(0, 12) + "..., here " +
               here.levelFile + " sha256 " + here.levelSha256.substr(0, 12) + "...)";
    if (r.identity.prefabsSha256 != here.prefabsSha256)
        return "it was recorded with other prefabs (assets/prefabs sha256 " +
               r.identity.prefabsSha256.substr(0, 12) + "..., here " + here.prefabsSha256.substr(0, 12) +
               "...)";
    return std::nullopt;
}

// The frame is the winning one in the first form and the number played in the second.
std::string OutcomeLine(int level, const ReplayOutcome& o) {
    if (o.won)
        return "outcome: level " + std::to_string(level) + " won at frame " + std::to_string(o.frame) +
               ", torn joint " + o.joint;
    return "outcome: level " + std::to_string(level) + " not won after " + std::to_string(o.frame) +
           " frames";
}

// Appends the build kind to the version line: a Release build ends in " Release", or "
// Release+asan" with AddressSanitizer. GCC announces the sanitizer by macro and Clang through
// __has_feature, hence the two branches.
std::string ReplayBuild(const std::string& versionLine) {
    std::string kind = SNAPDOLL_BUILD_TYPE;
    if (kind.empty()) kind = "unoptimised";
#if defined(__SANITIZE_ADDRESS__)
    kind += "+asan";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    kind += "+asan";
#endif
#endif
    return versionLine + " " + kind;
}

}  // namespace Zorvin::RagdollBreak
