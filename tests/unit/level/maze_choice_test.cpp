// Naming a maze: the day's maze from the UTC date, seeds as shown and typed,
// and the values --maze and --size take.
#include "level/maze_choice.h"

#include <gtest/gtest.h>

namespace vantreval::level {
namespace {

// The cases below count from this midnight. A day has 86400 seconds, so + 86399 is its last
// second, + 86400 the first of the 5th and - 1 the last of the 3rd.
constexpr std::time_t january4th2027 = 1799020800; // 00:00:00 UTC

// The last case, 951782400, is the first second of a leap day in a century year, which has one
// because 400 divides 2000.
TEST(DailyMaze, FollowsTheUtcDate) {
    const struct {
        std::time_t at;
        CivilDate date;
    } cases[] = {
        {january4th2027, {2027, 1, 4}},
        {january4th2027 + 86399, {2027, 1, 4}},
        {january4th2027 + 86400, {2027, 1, 5}},
        {january4th2027 - 1, {2027, 1, 3}},
        {951782400, {2000, 2, 29}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utcDate(c.at), c.date) << c.at;
    }
    EXPECT_EQ(dateText({2027, 1, 4}), "2027-01-04");

    // One seed a day, the same for everyone; the next day another.
    EXPECT_EQ(dailySeed({2027, 1, 4}), dailySeed(utcDate(january4th2027 + 3600)));
    EXPECT_NE(dailySeed({2027, 1, 4}), dailySeed({2027, 1, 5}));
    // Day and month swapped: a seed that merely added the parts up would be the same for both
    // dates.
    EXPECT_NE(dailySeed({2027, 1, 4}), dailySeed({2027, 4, 1}));
}

TEST(MazeNames, ShowTheSeedSizeAndGenerator) {
    EXPECT_EQ(mazeName(originalMaze()), "original");
    EXPECT_EQ(mazeKey(originalMaze()), "original");
    const MazeChoice seeded = seededMaze(0xc0ffee, MazeSize::large);
    // The seed's six hex digits are padded with zeros to sixteen. The version is spliced in, so
    // raising it does not break this test.
    EXPECT_EQ(mazeName(seeded), "seed 0000000000c0ffee (large, generator " +
                                    std::to_string(mazeGeneratorVersion) + ")");
    EXPECT_EQ(mazeKey(seeded),
              "g" + std::to_string(mazeGeneratorVersion) + "-large-0000000000c0ffee");
    const MazeChoice daily = dailyMaze({2027, 1, 4}, MazeSize::small);
    // rfind from position 0 can match only at the start, so what follows the word "generator" is
    // left open here.
    EXPECT_EQ(mazeName(daily).rfind("daily 2027-01-04 (small, generator ", 0), 0u);
    // The daily maze is filed under its seed: the same maze as that seed typed in.
    EXPECT_EQ(mazeKey(daily), mazeKey(seededMaze(daily.seed, MazeSize::small)));
}

TEST(MazeNames, SeedsReadBackAsShown) {
    // Both ends of the 64-bit range are here: 0 is all padding, and the last seed fills all
    // sixteen digits.
    for (std::uint64_t seed : {0ull, 1ull, 0xc0ffeeull, 0xffffffffffffffffull})
        EXPECT_EQ(parseSeed(seedText(seed)), seed);
    EXPECT_EQ(parseSeed("0xC0FFEE"), 0xc0ffeeull);
    EXPECT_EQ(parseSeed("10"), 16u); // hex, as the game shows seeds
    // Seventeen hex digits would need 68 bits. A sign or a leading space is refused, not skipped.
    for (const char* bad : {"", "0x", "12345678901234567", "c0ffee!", "-1", " 1"})
        EXPECT_FALSE(parseSeed(bad)) << bad;
}

TEST(MazeOptions, TakeTheMazeAndSizeOrSayWhatIsWrong) {
    // Handed to the parser instead of read from a clock, so the daily cases do not depend on when
    // the test runs.
    const CivilDate today{2027, 1, 4};
    const struct {
        std::optional<std::string_view> maze, size;
        std::optional<MazeChoice> choice;
        const char* error;
    } cases[] = {
        {std::nullopt, std::nullopt, originalMaze(), ""},
        {"original", std::nullopt, originalMaze(), ""},
        {"daily", std::nullopt, dailyMaze(today, MazeSize::medium), ""},
        {"daily", "large", dailyMaze(today, MazeSize::large), ""},
        {"c0ffee", "small", seededMaze(0xc0ffee, MazeSize::small), ""},
        {"0xC0FFEE", std::nullopt, seededMaze(0xc0ffee, MazeSize::medium), ""},
        {"daly", std::nullopt, std::nullopt,
         "--maze must be original, daily or a seed of up to 16 hex digits, not 'daly'"},
        {"daily", "huge", std::nullopt, "--size must be small, medium or large, not 'huge'"},
        {"original", "small", std::nullopt, "--size needs a generated maze"},
        {std::nullopt, "small", std::nullopt, "--size needs a generated maze"},
    };
    for (const auto& c : cases) {
        const MazeChoiceResult result = parseMazeChoice(c.maze, c.size, today);
        EXPECT_EQ(result.choice, c.choice) << c.maze.value_or("-") << " " << c.size.value_or("-");
        // An expected "" is a prefix of any message, so the next line is what holds a success to
        // no error and a failure to some text.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        EXPECT_EQ(result.error.empty(), result.choice.has_value());
    }
}

} // namespace
} // namespace vantreval::level
