#pragma once
// Which maze a run plays, by name: the original, the day's maze (the same
// for everyone on a UTC date) or a seed, with the size; the text a player
// sees and types for each, and the key that files a maze's records.
#include "level/maze_generator.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vantreval::level {

struct CivilDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CivilDate&) const = default;
};
// The UTC date at a moment.
CivilDate utcDate(std::time_t moment);
std::string dateText(const CivilDate& date); // "2027-01-04"

// The day's seed: every player gets the same one on the same UTC date.
std::uint64_t dailySeed(const CivilDate& date);

struct MazeChoice {
    enum class Kind { original, daily, seed };
    Kind kind = Kind::original;
    std::uint64_t seed = 0;           // daily: the date's
    MazeSize size = MazeSize::medium; // a generated maze's
    CivilDate date;                   // daily: the day
    int generatorVersion = mazeGeneratorVersion;

    bool generated() const { return kind != Kind::original; }
    bool operator==(const MazeChoice&) const = default;
};

MazeChoice originalMaze();
MazeChoice dailyMaze(const CivilDate& date, MazeSize size);
MazeChoice seededMaze(std::uint64_t seed, MazeSize size);

// A seed as the game shows it and takes it back: 16 hex digits.
std::string seedText(std::uint64_t seed);
std::optional<std::uint64_t> parseSeed(std::string_view text); // 1 to 16 hex digits, "0x" allowed

const char* sizeName(MazeSize size); // "small", "medium", "large"
std::optional<MazeSize> parseMazeSize(std::string_view text);

// What the player reads: "original", "daily 2027-01-04 (medium, generator 1)",
// "seed 00c0ffee00c0ffee (large, generator 1)".
std::string mazeName(const MazeChoice& maze);
// What files it: "original", or "g1-medium-00c0ffee00c0ffee" (the daily maze
// files under its seed). Safe in a file name.
std::string mazeKey(const MazeChoice& maze);

// The values of --maze (original, daily or a seed) and --size (small,
// medium, large; only with a generated maze): the choice, or one line that
// says what is wrong. Without either, the original.
struct MazeChoiceResult {
    std::optional<MazeChoice> choice;
    std::string error;
};
MazeChoiceResult parseMazeChoice(std::optional<std::string_view> maze,
                                 std::optional<std::string_view> size, const CivilDate& today);

// The maze of a generated choice; nothing for the original (the shipped
// level) or when the seed gives none.
std::optional<GeneratedLevel> generateChosenMaze(const MazeChoice& maze);

} // namespace vantreval::level
