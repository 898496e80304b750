/*
 * Finds and reads text assets, makes weighted and distinct random choices, stores pictures as JPEG
 * files and measures distances in the x-y plane. A weighted choice takes two steps: the caller
 * builds a shuffled pool once, then passes it to CheckXacSuat, which draws from it without
 * changing it. Distinct numbers come from an iterator that remembers what it has handed out and
 * draws again on a repeat. Bad arguments mostly throw std::invalid_argument, while a text asset
 * that cannot be found gives an empty optional.
 */
#include "game/data/toolkit/Tamblor.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace Brisalt {
namespace fs = std::filesystem;
namespace {

// What the resources call text assets.
constexpr std::string_view kTextExtensions[] = {".txt",  ".json", ".csv",  ".xml",
                                                ".html", ".htm",  ".yaml", ".bytes"};

// The comparison is exact, so ".TXT" does not count as a text extension.
bool IsTextExtension(const fs::path& p) {
    const std::string ext = p.extension().string();
    for (auto e : kTextExtensions)
        if (ext == e) return true;
    return false;
}

std::optional<fs::path> FindTextResource(std::string_view namePatch) {
    try {
        // The empty entry lets a name that already has its extension match as it stands. It could
        // then match a file of another kind, such as a picture, hence the extension test on the
        // result.
        const fs::path file = engine::Resources::Find(
            namePatch, {".txt", ".json", ".csv", ".xml", ".html", ".htm", ".yaml", ".bytes", ""});
        if (IsTextExtension(file)) return file;
    } catch (const engine::ResourceError&) {
        // Missing, or not a plain path inside the assets folder: not a text resource either way.
    }
    return std::nullopt;
}

// Turns a pointer into a reference, or throws naming the public method that was called, so the
// distance and child methods need no null tests of their own.
const engine::Transform& Checked(const engine::Transform* t, const char* caller) {
    if (!t) throw std::invalid_argument(std::string("Tamblor::") + caller + ": no transform given");
    return *t;
}

// Shortest text that reads back as the same float, as the log lines of the game write numbers.
std::string FloatText(float v) {
    // 32 characters are ample for the shortest form of a float, so the result code is not looked
    // at. Only the exponent letter changes: 1e+20 becomes 1E+20.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// The upper bound of Range is exclusive, which makes each draw a valid index. The number stays in
// the pool, so later draws can give it again.
int Draw(const std::vector<int>& source, const char* caller) {
    if (source.empty())
        throw std::invalid_argument(std::string("Tamblor::") + caller + ": the pool is empty");
    return source[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(source.size())))];
}

// Thresholds must rise: one that is not above an earlier one is never chosen. With {10, 40, 100},
// a drawn 9 gives 0, 10 gives 1 and 99 gives 2. With {10, 40}, a drawn 70 is below neither and
// falls back to 0, the same answer as the first slot.
int FirstAbove(std::span<const int> thresholds, int drawn) {
    for (size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] > drawn) return static_cast<int>(i);
    return 0;
}

}  // namespace

std::optional<std::string> Tamblor::GetDataResource(std::string_view namePatch) {
    const auto file = FindTextResource(namePatch);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> Tamblor::LoadString(std::string_view path) {
    auto text = GetDataResource(path);
    // An empty file is a found resource for GetDataResource, which returns an empty string for it;
    // here it counts as none.
    if (!text || text->empty()) return std::nullopt;
    return text;
}

// Starts from {0} and inserts 1 to total-1 at random places. At step i the pool holds i numbers,
// so a place from 0 to i-1 is in front of the closing 0: {0}, {1,0}, then {2,1,0} or {1,2,0}. A
// total of 1 or less gives {0}.
std::vector<int> Tamblor::GetSourceXacSuat(int total) {
    std::vector<int> source{0};
    source.reserve(static_cast<size_t>(std::max(total, 1)));
    // Inserting before the last place only keeps 0 at the end.
    for (int i = 1; i < total; ++i) source.insert(source.begin() + engine::Random::Range(0, i), i);
    return source;
}

bool Tamblor::CheckXacSuat(const std::vector<int>& source, int maxValue) {
    return Draw(source, "CheckXacSuat") < maxValue;
}

int Tamblor::CheckXacSuat(const std::vector<int>& source, std::span<const int> arrayValue) {
    return FirstAbove(arrayValue, Draw(source, "CheckXacSuat"));
}

int Tamblor::CheckXacSuat(const std::vector<int>& source, const std::vector<int>& listValue) {
    return FirstAbove(listValue, Draw(source, "CheckXacSuat"));
}

DistinctRandomNumbers Tamblor::Random(int count, int min, int max) {
    return {count, min, max};
}

// Draws the first number at once, so that begin() can be dereferenced. The iterator keeps a
// pointer to its sequence, which must outlive it.
DistinctRandomNumbers::iterator::iterator(const DistinctRandomNumbers& owner) : owner_(&owner) {
    // Widened first, because max - min can overflow an int, as with bounds of -2000000000 and
    // 2000000000.
    const long long span = static_cast<long long>(owner.max_) - owner.min_;
    if (span < owner.count_) {
        engine::Debug::LogError("Lỗi rồi bạn ê! count = " + std::to_string(owner.count_) + " > max - min (" +
                                std::to_string(owner.max_) + "-" + std::to_string(owner.min_) + ")");
        // done_ is still true from its initialiser, so the iterator already equals end() and a
        // loop over it does not run.
        return;
    }
    Draw();
}

// Moves to a fresh number, or marks the end once count_ numbers have been handed out. A count of 0
// or less ends here on the first call.
void DistinctRandomNumbers::iterator::Draw() {
    if (yielded_ >= owner_->count_) {
        done_ = true;
        return;
    }
    // A free number remains whenever this runs: used_ holds fewer than count_ numbers and the
    // constructor made sure the range has at least count_. For count 3 over 5 to 8, the third draw
    // repeats until it meets the one number left. Repeats grow frequent as count nears the size of
    // the range.
    do {
        current_ = engine::Random::Range(owner_->min_, owner_->max_);
    } while (used_.contains(current_));
    done_ = false;
    ++yielded_;
}

DistinctRandomNumbers::iterator& DistinctRandomNumbers::iterator::operator++() {
    // The number handed out last counts as used only once the caller moves on.
    used_.insert(current_);
    Draw();
    return *this;
}

void Tamblor::RenameFile(const fs::path& fileInfo, const std::string& newName) {
    if (newName.empty() || newName.find('/') != std::string::npos || newName == "." || newName == "..")
        throw std::invalid_argument("Tamblor::RenameFile: '" + newName + "' is not a file name");
    // A failure throws fs::filesystem_error. On POSIX systems a file already bearing the new name
    // is replaced.
    fs::rename(fileInfo, fileInfo.parent_path() / newName);
}

std::string Tamblor::GetPathTextureFile(const std::string& fileName) {
    return (engine::Paths::DataDir() / AppName() / fileName).string();
}

bool Tamblor::isExistsTextureFile(const std::string& fileName) {
    // With the error code, a path that cannot be examined reads as "no picture" instead of
    // throwing.
    std::error_code ec;
    return fs::exists(GetPathTextureFile(fileName), ec);
}

void Tamblor::SaveTextureFile(const std::string& fileName, const engine::Texture2D* texture2D) {
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..")
        throw std::invalid_argument("Tamblor::SaveTextureFile: '" + fileName + "' is not a file name");
    if (!texture2D) throw std::invalid_argument("Tamblor::SaveTextureFile: no picture given for " + fileName);
    const fs::path folder = engine::Paths::DataDir() / AppName();
    if (!fs::is_directory(folder)) {
        engine::Debug::LogError("chưa có thư mục " + AppName());
        fs::create_directories(folder);
    }
    const fs::path file = folder / fileName;
    // An existing picture is left untouched and the call returns normally, so replacing one means
    // removing it first.
    if (fs::exists(file)) {
        engine::Debug::LogError("Ảnh " + fileName + " đã có rồi!!");
        return;
    }
    engine::Debug::LogError("Ảnh " + fileName + " chưa có!!");
    // The engines we follow encode at quality 75 unless told otherwise.
    constexpr int kDefaultJpegQuality = 75;
    if (std::string why; !texture2D->SaveJPG(file, kDefaultJpegQuality, &why)) {
        std::error_code ec;
        // A partly written file must go, or the existence test above would take it for a finished
        // picture on the next call. The error code keeps a failed removal from hiding the JPEG
        // error.
        fs::remove(file, ec);
        throw std::runtime_error(file.string() + ": cannot write the JPEG picture: " + why);
    }
}

float Tamblor::DistanceVertical(engine::Vector3 v1, engine::Vector3 v2) {
    return std::fabs(v1.y - v2.y);
}

float Tamblor::DistanceHorizontal(engine::Vector3 v1, engine::Vector3 v2) {
    return std::fabs(v1.x - v2.x);
}

int Tamblor::ChildCountActive(const engine::Transform* t) {
    int count = 0;
    for (const engine::Transform* child : Checked(t, "ChildCountActive").children())
        if (child->gameObject()->activeSelf()) ++count;
    return count;
}

// Drops z before measuring, so two transforms that differ only in depth are at distance 0.
float Tamblor::Distance(const engine::Transform* t1, const engine::Transform* t2) {
    return Distance(Checked(t1, "Distance").position().xy(), Checked(t2, "Distance").position().xy());
}

bool Tamblor::Distance(const engine::Transform* t1, const engine::Transform* t2, float compare) {
    return compare >= Distance(t1, t2);
}

bool Tamblor::Distance(const engine::Transform* t1, engine::Vector2 v2, float compare) {
    const float d = Distance(Checked(t1, "Distance").position().xy(), v2);
    engine::Debug::Log(FloatText(d));
    return compare >= d;
}

float Tamblor::Distance(engine::Vector2 v1, engine::Vector2 v2) {
    return engine::Vector2::Distance(v1, v2);
}

// The bound is inclusive: (0,0) and (3,4) are 5 apart, so a `compare` of 5 gives true.
bool Tamblor::Distance(engine::Vector2 v1, engine::Vector2 v2, float compare) {
    return compare >= Distance(v1, v2);
}

}  // namespace Brisalt
