/*
 * Exercises the Tamblor toolkit inside the fixture's private folders: weighted draws from a
 * shuffled pool, lazy sequences of distinct numbers, picture files, text resources, enum names and
 * distances. Chance is handled in three ways: reseeding to repeat a draw, a one-number pool to fix
 * its result, and many draws with a tolerance to measure shares. Logged text is part of the tested
 * behaviour, so several tests capture the log and compare its wording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>

#include "TamblorFixture.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "game/data/toolkit/Tamblor.h"

using Brisalt::Tamblor;
using tamblor_test::TamblorFixture;

namespace quiz {
// The gap between 1 and 5 is deliberate test data: it leaves values such as 3 without a name.
enum class Answer { Yes = 0, No = 1, MaybeLater = 5 };
// Sits in the enum's own namespace, where argument-dependent lookup finds it from code that knows
// only the type. The unnamed parameter just selects the overload.
constexpr std::array<Brisalt::EnumMember<Answer>, 3> EnumMembers(Answer) {
    return {{{Answer::Yes, "Yes"}, {Answer::No, "No"}, {Answer::MaybeLater, "MaybeLater"}}};
}
}  // namespace quiz

namespace {

using Pool = std::vector<int>;

// ---- probability pool ----

TEST_F(TamblorFixture, PoolOfFiveHoldsEachNumberOnceWithZeroLast) {
    std::set<int> firsts;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        Pool pool = Tamblor::GetSourceXacSuat(5);
        ASSERT_EQ(pool.size(), 5u);
        EXPECT_EQ(pool.back(), 0);
        // The first number has to be recorded before the sort below, which destroys the shuffled
        // order.
        firsts.insert(pool.front());
        std::sort(pool.begin(), pool.end());
        // Once sorted, the pool must equal 0 to 4 exactly, which rules out both gaps and repeats.
        EXPECT_EQ(pool, (Pool{0, 1, 2, 3, 4}));
    }
    // The other numbers really are shuffled: each of them comes first under some seed.
    EXPECT_EQ(firsts, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(TamblorFixture, PoolOfNoneOrOneIsJustZero) {
    // Totals below 1 are not an error: they give the same pool as 1, so a draw from the result is
    // always possible.
    for (int total : {-3, 0, 1}) EXPECT_EQ(Tamblor::GetSourceXacSuat(total), Pool{0}) << total;
}

// The pool holds 0 to 99 and a draw succeeds when it is below the limit, so 30 of the 100 numbers
// succeed. Over 20,000 draws the standard deviation of the share is about 0.003, which leaves the
// 0.02 tolerance plenty of room.
TEST_F(TamblorFixture, CheckBelowMaxValueComesWithItsShare) {
    const Pool pool = Tamblor::GetSourceXacSuat(100);
    int hits = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) hits += Tamblor::CheckXacSuat(pool, 30) ? 1 : 0;
    EXPECT_NEAR(hits / static_cast<double>(kDraws), 0.30, 0.02);
    // The ends are exact and need no tolerance: no number in the pool is below 0, and all are
    // below 100.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(Tamblor::CheckXacSuat(pool, 0));
        EXPECT_TRUE(Tamblor::CheckXacSuat(pool, 100));
    }
}

TEST_F(TamblorFixture, ThresholdsPickTheFirstAboveTheDrawOrZero) {
    // A pool of one number makes the draw known.
    const Pool pool{7};
    struct Case {
        std::vector<int> thresholds;
        int expected;
    };
    // With a draw of 7, {3, 8} gives 1 because 7 is not below 3 but is below 8, while {3, 7} finds
    // nothing since the comparison is strict. Result 0 has two meanings: the first threshold
    // matched, as in {8, 9}, or none did, as in {0, 0, 0}.
    const Case cases[] = {
        {{}, 0}, {{3, 7}, 0}, {{3, 8}, 1}, {{8, 9}, 0}, {{1, 2, 9}, 2}, {{0, 0, 0}, 0}, {{-5, 100}, 1},
    };
    // The vector, the span and the plain array below must all give the same answer.
    for (const auto& c : cases) {
        EXPECT_EQ(Tamblor::CheckXacSuat(pool, c.thresholds), c.expected);
        EXPECT_EQ(Tamblor::CheckXacSuat(pool, std::span<const int>(c.thresholds)), c.expected);
    }
    const int array[] = {3, 8};
    EXPECT_EQ(Tamblor::CheckXacSuat(pool, array), 1);
}

// Thresholds are cumulative limits, not separate shares: 50, 80 and 100 give index 0 to draws
// 0-49, index 1 to 50-79 and index 2 to 80-99, so 50, 30 and 20 percent.
TEST_F(TamblorFixture, ThresholdsSplitTheDrawsByTheirShares) {
    const Pool pool = Tamblor::GetSourceXacSuat(100);
    std::map<int, int> counts;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++counts[Tamblor::CheckXacSuat(pool, std::vector<int>{50, 80, 100})];
    // The size is checked before the lookups below, because operator[] would add a missing index
    // and hide its absence.
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts[0] / static_cast<double>(kDraws), 0.5, 0.02);
    EXPECT_NEAR(counts[1] / static_cast<double>(kDraws), 0.3, 0.02);
    EXPECT_NEAR(counts[2] / static_cast<double>(kDraws), 0.2, 0.02);
}

TEST_F(TamblorFixture, EmptyPoolIsAnError) {
    // Both forms, the single limit and the list of thresholds, must refuse an empty pool.
    EXPECT_THROW(Tamblor::CheckXacSuat(Pool{}, 1), std::invalid_argument);
    EXPECT_THROW(Tamblor::CheckXacSuat(Pool{}, Pool{1}), std::invalid_argument);
}

// ---- distinct random numbers ----

std::vector<int> Collect(const Brisalt::DistinctRandomNumbers& numbers) {
    // Walking the sequence is what makes it draw, and also what makes it log an impossible
    // request.
    std::vector<int> out;
    for (int n : numbers) out.push_back(n);
    return out;
}

// Asking for as many numbers as the range holds leaves no choice but their order, so a repeat
// would show up at once as a missing number.
TEST_F(TamblorFixture, RandomThreeOfThreeGivesEachOnce) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        auto got = Collect(Tamblor::Random(3, 0, 3));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(TamblorFixture, RandomDrawsDistinctNumbersInTheRange) {
    // The upper bound is exclusive: -4 up to 6 offers ten numbers, -4 to 5, of which six are
    // drawn.
    const auto got = Collect(Tamblor::Random(6, -4, 6));
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), 6u);
    for (int n : got) {
        EXPECT_GE(n, -4);
        EXPECT_LT(n, 6);
    }
    EXPECT_TRUE(Collect(Tamblor::Random(0, 0, 3)).empty());
}

TEST_F(TamblorFixture, RandomFourOfThreeYieldsNothingAndLogs) {
    // Four distinct numbers cannot come from the three in 0 to 2. The outcome is one error line
    // and an empty sequence, with no exception.
    engine::LogCapture log;
    const auto numbers = Tamblor::Random(4, 0, 3);
    // Nothing happens before the caller iterates.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(Collect(numbers).empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "Lỗi rồi bạn ê! count = 4 > max - min (3-0)");
}

TEST_F(TamblorFixture, RandomDrawsOnlyAsTheCallerIterates) {
    engine::Random::InitState(5);
    // The reference value: the first draw after seeding with 5. The seed is then set again so that
    // the same draw is next in line.
    const int firstDraw = engine::Random::Range(0, 1000);
    engine::Random::InitState(5);
    const auto numbers = Tamblor::Random(3, 0, 1000);
    // Making the sequence drew nothing from the engine's source.
    EXPECT_EQ(engine::Random::Range(0, 1000), firstDraw);
    // Seeding after the sequence was made still decides its first number, since that number is
    // drawn when begin() is called.
    engine::Random::InitState(5);
    auto it = numbers.begin();
    ASSERT_FALSE(it == std::default_sentinel);
    EXPECT_EQ(*it, firstDraw);
}

// ---- pictures and files ----

using Surface = std::unique_ptr<engine::Texture2D>;

// One flat colour per picture, so two pictures of different colours can be told apart by their
// saved bytes.
Surface Picture(float r, float g, float b) {
    auto s = std::make_unique<engine::Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) s->SetPixel(x, y, {r, g, b, 1});
    return s;
}

TEST_F(TamblorFixture, PicturePathIsUnderTheAppFolder) {
    EXPECT_EQ(Tamblor::GetPathTextureFile("a.jpg"), (data_ / "snapdoll" / "a.jpg").string());
    EXPECT_FALSE(Tamblor::isExistsTextureFile("a.jpg"));
}

// The first save creates the folder and the file and reports both as missing at Error level,
// although it succeeds. The second save finds the name taken, logs that and leaves the file as it
// was.
TEST_F(TamblorFixture, PictureIsSavedOnceAndNeverReplaced) {
    const Surface red = Picture(1, 0, 0), blue = Picture(0, 0, 1);
    ASSERT_TRUE(red && blue);
    engine::LogCapture log;
    Tamblor::SaveTextureFile("shot.jpg", red.get());
    ASSERT_TRUE(Tamblor::isExistsTextureFile("shot.jpg"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "chưa có thư mục snapdoll"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ảnh shot.jpg chưa có!!"));
    const std::string first = ReadFile(Tamblor::GetPathTextureFile("shot.jpg"));
    // A fatal check, because the lines below index into the text.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(first[0]), 0xFF);  // JPEG start-of-image
    EXPECT_EQ(static_cast<unsigned char>(first[1]), 0xD8);

    // Cleared so that the checks below see just the lines of the second save.
    log.lines.clear();
    // A different colour is needed here: saving red again could give equal bytes and hide an
    // overwrite.
    Tamblor::SaveTextureFile("shot.jpg", blue.get());
    EXPECT_EQ(ReadFile(Tamblor::GetPathTextureFile("shot.jpg")), first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ảnh shot.jpg đã có rồi!!"));
    EXPECT_FALSE(log.Contains("chưa có"));
}

TEST_F(TamblorFixture, PictureErrorsNameTheFile) {
    EXPECT_THROW(Tamblor::SaveTextureFile("none.jpg", nullptr), std::invalid_argument);
    const Surface red = Picture(1, 0, 0);
    // A picture name has to be a plain file name: empty, leading upwards or inside a subfolder, it
    // is refused.
    for (const char* bad : {"", "../up.jpg", "sub/x.jpg"})
        EXPECT_THROW(Tamblor::SaveTextureFile(bad, red.get()), std::invalid_argument) << bad;
}

TEST_F(TamblorFixture, RenameFileStaysInItsFolder) {
    WriteFile(data_ / "pics" / "old.jpg", "x");
    Tamblor::RenameFile(data_ / "pics" / "old.jpg", "new.jpg");
    EXPECT_FALSE(std::filesystem::exists(data_ / "pics" / "old.jpg"));
    EXPECT_EQ(ReadFile(data_ / "pics" / "new.jpg"), "x");
    // The source exists at this point, so the refusal is due to the new name. A missing source
    // below fails differently, with the file system's own error.
    EXPECT_THROW(Tamblor::RenameFile(data_ / "pics" / "new.jpg", "../out.jpg"), std::invalid_argument);
    EXPECT_THROW(Tamblor::RenameFile(data_ / "pics" / "missing.jpg", "m.jpg"),
                 std::filesystem::filesystem_error);
}

// ---- text resources ----

TEST_F(TamblorFixture, TextResourcesByPath) {
    WriteFile(assets_ / "texts" / "hello.txt", "xin chào");
    WriteFile(assets_ / "texts" / "data.json", "{\"a\":1}");
    WriteFile(assets_ / "texts" / "empty.txt", "");
    // The hex escape ends at P, which is not a hex digit, so the text starts with the single byte
    // 0x89.
    WriteFile(assets_ / "texts" / "icon.png", "\x89PNG");
    // Lies beside the assets folder, so "../outside" would reach a real file if paths could climb
    // out.
    WriteFile(root_ / "outside.txt", "secret");
    struct Case {
        const char* path;
        std::optional<std::string> data, loaded;
    };
    // The two readers differ on an empty file: GetDataResource returns an empty text, LoadString
    // returns nothing. The .txt and .json files are found without their extension, whereas the
    // picture is not found with or without it; a folder and an empty path give nothing either.
    const Case cases[] = {
        {"texts/hello", "xin chào", "xin chào"},        {"texts/hello.txt", "xin chào", "xin chào"},
        {"texts/data", "{\"a\":1}", "{\"a\":1}"},       {"texts/empty", "", std::nullopt},
        {"texts/missing", std::nullopt, std::nullopt},  {"texts/icon", std::nullopt, std::nullopt},
        {"texts/icon.png", std::nullopt, std::nullopt}, {"texts", std::nullopt, std::nullopt},
        {"../outside", std::nullopt, std::nullopt},     {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tamblor::GetDataResource(c.path), c.data) << c.path;
        EXPECT_EQ(Tamblor::LoadString(c.path), c.loaded) << c.path;
    }
}

// ---- enumerations, pairs, distances ----

TEST_F(TamblorFixture, EnumNamesBothWays) {
    EXPECT_EQ(Tamblor::GetEnumName(quiz::Answer::MaybeLater), "MaybeLater");
    // 3 lies in the gap of the enum and has no entry in its table, so there is no name to return.
    EXPECT_EQ(Tamblor::GetEnumName(static_cast<quiz::Answer>(3)), std::nullopt);
    // Letter case is ignored, but the whole name has to match: a prefix, a trailing space and a
    // number as text are errors below.
    for (const char* text : {"maybelater", "MAYBELATER", "MaybeLater", "mAyBeLaTeR"})
        EXPECT_EQ(Tamblor::ToEnum<quiz::Answer>(text), quiz::Answer::MaybeLater) << text;
    EXPECT_EQ(Tamblor::ToEnum<quiz::Answer>("no"), quiz::Answer::No);
    for (const char* text : {"", "Maybe", "MaybeLater ", "1"})
        EXPECT_THROW(Tamblor::ToEnum<quiz::Answer>(text), std::invalid_argument) << text;
}

TEST_F(TamblorFixture, KeyValuePairKeepsBoth) {
    const auto p = Tamblor::CreateKeyValuePair(std::string("level"), 7);
    EXPECT_EQ(p.first, "level");
    EXPECT_EQ(p.second, 7);
}

TEST_F(TamblorFixture, Distances) {
    using engine::Vector2;
    using engine::Vector3;
    // Each helper uses one axis and returns a positive length: |-2 - 3| = 5 for y here, |1 - (-5)|
    // = 6 for x on the next line. The z values differ by 18 and must not count.
    EXPECT_FLOAT_EQ(Tamblor::DistanceVertical(Vector3(1, -2, 9), Vector3(5, 3, -9)), 5.0f);
    EXPECT_FLOAT_EQ(Tamblor::DistanceHorizontal(Vector3(1, -2, 9), Vector3(-5, 3, -9)), 6.0f);
    EXPECT_FLOAT_EQ(Tamblor::Distance(Vector2(0, 0), Vector2(3, 4)), 5.0f);
    struct Case {
        float compare;
        bool expected;
    };
    // From (1, 1) to (4, 5) is 3 across and 4 up, so 5. A limit equal to the distance passes, and
    // 4.99 is just too short.
    for (const Case c : {Case{5.0f, true}, Case{5.5f, true}, Case{4.99f, false}})
        EXPECT_EQ(Tamblor::Distance(Vector2(1, 1), Vector2(4, 5), c.compare), c.expected) << c.compare;
}

}  // namespace
