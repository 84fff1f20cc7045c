#pragma once
// The mazes the Mazes page offers: the original, the day's maze, the named
// mazes the game ships (fixed seeds, so everyone's "Copper Halls" is the same
// maze) and a new random one, with the seed a player types in. Pure logic:
// the page draws these rows and hands back which was chosen.
#include "level/maze_choice.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vantreval::level {

struct NamedMaze {
    const char* name; // in English; shown in the player's language
    std::uint64_t seed;
    MazeSize size;
};

// Small ones first, then medium, then large.
std::span<const NamedMaze> namedMazes();
// The named maze `maze` is (the same seed, size and generator), if any.
const NamedMaze* namedMazeOf(const MazeChoice& maze);

struct MazePageRow {
    enum class Kind { original, daily, named, random };
    Kind kind = Kind::original;
    // What the row plays; a random row's seed is drawn when it is chosen.
    MazeChoice choice;
    const NamedMaze* named = nullptr;
    bool playing = false; // the maze being played now
};

// The page's rows in order: the original, today's maze at `size`, every
// named maze, a new random maze at `size`. `playing` marks the current maze.
std::vector<MazePageRow> mazePageRows(const CivilDate& today, MazeSize size,
                                      const MazeChoice& playing);

// The maze a chosen row plays; `freshSeed` is the random row's.
MazeChoice chosenMaze(const MazePageRow& row, std::uint64_t freshSeed);

// A seed typed on the page, with the page's size: 1 to 16 hex digits, "0x"
// allowed, spaces around it ignored.
enum class SeedEntryProblem { none, empty, notHex, tooLong };
struct SeedEntry {
    std::optional<MazeChoice> choice;
    SeedEntryProblem problem = SeedEntryProblem::none;
};
SeedEntry typedMaze(std::string_view text, MazeSize size);

} // namespace vantreval::level
