#pragma once
// Where each maze keeps its records (records.ini, and replays/ with
// best.replay and last.replay). The original maze keeps them where they have
// always been, in the data directory itself, so a player's best time carries
// over; every generated maze has a folder of its own under mazes/, named by
// its key (generator version, size, seed), so no two mazes share a file.
#include "level/maze_choice.h"

#include <filesystem>
#include <string>

namespace vantreval {

// `data` is the player's data directory ($XDG_DATA_HOME/vantreval): the
// original maze's records are in it, a generated maze's in
// `data`/mazes/g2-medium-0000000000c0ffee. Empty when `data` is.
std::filesystem::path mazeRecordsDirectory(const std::filesystem::path& data,
                                           const level::MazeChoice& maze);

// The key the maze's records file names: empty for the original maze, whose
// file names none (as it did before there were other mazes).
std::string recordsMazeKey(const level::MazeChoice& maze);

} // namespace vantreval
