#include "level/maze_catalogue.h"

#include <algorithm>
#include <array>

// The names are marked for the translations' template, as the game's other
// texts are; the page shows them translated.
#define N_(text) text

namespace vantreval::level {
namespace {

// Picked among the first eighty seeds of each size for the longest winning
// walks, and looked at on their maps. A new generator version changes what a
// seed gives: these seeds are then picked again, under the same names.
constexpr std::array<NamedMaze, 9> shipped{{
    {N_("Lantern Walk"), 0x3b, MazeSize::small},
    {N_("The Nutshell"), 0x2f, MazeSize::small},
    {N_("Moss Steps"), 0x34, MazeSize::small},
    {N_("Old Cistern"), 0x47, MazeSize::medium},
    {N_("Copper Halls"), 0x19, MazeSize::medium},
    {N_("The Long Way Round"), 0x46, MazeSize::medium},
    {N_("Ember Reach"), 0x3d, MazeSize::large},
    {N_("The Great Warren"), 0x31, MazeSize::large},
    {N_("Sunken Court"), 0x3a, MazeSize::large},
}};

constexpr std::string_view hexDigits = "0123456789abcdefABCDEF";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

std::span<const NamedMaze> namedMazes() {
    return shipped;
}

const NamedMaze* namedMazeOf(const MazeChoice& maze) {
    if (maze.kind != MazeChoice::Kind::seed || maze.generatorVersion != mazeGeneratorVersion)
        return nullptr;
    const auto found = std::find_if(shipped.begin(), shipped.end(), [&](const NamedMaze& named) {
        return named.seed == maze.seed && named.size == maze.size;
    });
    return found == shipped.end() ? nullptr : &*found;
}

std::vector<MazePageRow> mazePageRows(const CivilDate& today, MazeSize size,
                                      const MazeChoice& playing) {
    std::vector<MazePageRow> rows;
    rows.push_back({MazePageRow::Kind::original, originalMaze()});
    rows.push_back({MazePageRow::Kind::daily, dailyMaze(today, size)});
    for (const NamedMaze& named : shipped)
        rows.push_back({MazePageRow::Kind::named, seededMaze(named.seed, named.size), &named});
    // The random row plays a maze not drawn yet: never the one playing.
    rows.push_back({MazePageRow::Kind::random, seededMaze(0, size)});
    for (MazePageRow& row : rows)
        row.playing = row.kind != MazePageRow::Kind::random && row.choice == playing;
    return rows;
}

MazeChoice chosenMaze(const MazePageRow& row, std::uint64_t freshSeed) {
    if (row.kind == MazePageRow::Kind::random) return seededMaze(freshSeed, row.choice.size);
    return row.choice;
}

SeedEntry typedMaze(std::string_view text, MazeSize size) {
    text = trimmed(text);
    std::string_view digits = text;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    if (digits.empty()) return {std::nullopt, SeedEntryProblem::empty};
    if (digits.find_first_not_of(hexDigits) != std::string_view::npos)
        return {std::nullopt, SeedEntryProblem::notHex};
    if (digits.size() > 16) return {std::nullopt, SeedEntryProblem::tooLong};
    const std::optional<std::uint64_t> seed = parseSeed(digits);
    if (!seed) return {std::nullopt, SeedEntryProblem::notHex};
    return {seededMaze(*seed, size), SeedEntryProblem::none};
}

} // namespace vantreval::level

#undef N_
