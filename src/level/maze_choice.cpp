/*
 * Turns a player's choice of maze into a MazeChoice value, and that value into text, a record key
 * or a generated level. Command-line text enters through parseMazeChoice, which settles the size
 * first and then hands over to the builder for the original, the day's maze or a seed. The daily
 * maze is a seeded one whose seed is mixed from the date, so generation needs just the seed and
 * size. Nothing here keeps state between calls.
 */
#include "level/maze_choice.h"

#include "level/maze_random.h"

#include <cstdio>

namespace vantreval::level {
namespace {

constexpr std::uint64_t dailySalt = 0x6461696c796d617aull; // "dailymaz"

// Indexed by the value of MazeSize and cast back from the index when parsing, so the order must
// match the enumerators.
constexpr const char* sizeNames[] = {"small", "medium", "large"};

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

} // namespace

CivilDate utcDate(std::time_t moment) {
    // tm counts years from 1900 and months from 0, hence the offsets below. gmtime_r fills this
    // local instead of a shared buffer.
    std::tm utc{};
    gmtime_r(&moment, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

std::string dateText(const CivilDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::uint64_t dailySeed(const CivilDate& date) {
    // The date's digits read as one number: 2027-01-04 gives 20270000 + 100 + 4 = 20270104, so
    // different calendar days never share a value.
    const auto day = static_cast<std::uint64_t>(date.year * 10000 + date.month * 100 + date.day);
    return mixSeed(dailySalt, day);
}

MazeChoice originalMaze() {
    return {};
}

MazeChoice dailyMaze(const CivilDate& date, MazeSize size) {
    MazeChoice maze;
    maze.kind = MazeChoice::Kind::daily;
    maze.seed = dailySeed(date);
    maze.size = size;
    maze.date = date;
    return maze;
}

MazeChoice seededMaze(std::uint64_t seed, MazeSize size) {
    MazeChoice maze;
    maze.kind = MazeChoice::Kind::seed;
    maze.seed = seed;
    maze.size = size;
    return maze;
}

std::string seedText(std::uint64_t seed) {
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(seed));
    return text;
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    // Leading zeros count towards the sixteen digits. A bare "0x" keeps its prefix and fails at
    // the x.
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t seed = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // Each digit takes four bits, so sixteen fill the 64 exactly and none is shifted out. "1f"
        // goes 1, then 16 + 15 = 31.
        seed = seed << 4 | static_cast<std::uint64_t>(digit);
    }
    return seed;
}

const char* sizeName(MazeSize size) {
    return sizeNames[static_cast<int>(size)];
}

std::optional<MazeSize> parseMazeSize(std::string_view text) {
    for (int s = 0; s < 3; ++s)
        if (text == sizeNames[s]) return static_cast<MazeSize>(s);
    return std::nullopt;
}

std::string mazeName(const MazeChoice& maze) {
    if (!maze.generated()) return "original";
    const std::string kind = maze.kind == MazeChoice::Kind::daily ? "daily " + dateText(maze.date)
                                                                  : "seed " + seedText(maze.seed);
    return kind + " (" + sizeName(maze.size) + ", generator " +
           std::to_string(maze.generatorVersion) + ")";
}

std::string mazeKey(const MazeChoice& maze) {
    if (!maze.generated()) return "original";
    // The generator version keeps records apart when the same seed would give another maze.
    return "g" + std::to_string(maze.generatorVersion) + "-" + sizeName(maze.size) + "-" +
           seedText(maze.seed);
}

MazeChoiceResult parseMazeChoice(std::optional<std::string_view> maze,
                                 std::optional<std::string_view> size, const CivilDate& today) {
    MazeSize chosenSize = MazeSize::medium;
    if (size) {
        const auto parsed = parseMazeSize(*size);
        if (!parsed)
            return {std::nullopt, "--size must be small, medium or large, not " + quoted(*size)};
        chosenSize = *parsed;
    }
    if (!maze || *maze == "original") {
        // An explicit size is refused here rather than ignored, even when it names the default,
        // medium.
        if (size)
            return {std::nullopt, "--size needs a generated maze: --maze daily or --maze SEED"};
        return {originalMaze(), {}};
    }
    if (*maze == "daily") return {dailyMaze(today, chosenSize), {}};
    if (const auto seed = parseSeed(*maze)) return {seededMaze(*seed, chosenSize), {}};
    return {std::nullopt, "--maze must be original, daily or a seed of up to 16 hex digits, not " +
                              quoted(*maze)};
}

std::optional<GeneratedLevel> generateChosenMaze(const MazeChoice& maze) {
    // A choice from another generator version gets nothing, since its seed could give a different
    // maze here.
    if (!maze.generated() || maze.generatorVersion != mazeGeneratorVersion) return std::nullopt;
    return generateLevel(maze.seed, maze.size);
}

} // namespace vantreval::level
