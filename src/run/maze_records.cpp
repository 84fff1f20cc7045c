/*
 * Derives from a maze choice both its records folder and the key its records file carries.
 */
#include "run/maze_records.h"

namespace vantreval {

std::filesystem::path mazeRecordsDirectory(const std::filesystem::path& data,
                                           const level::MazeChoice& maze) {
    // Returning an empty path unchanged keeps a relative mazes/ folder from being made out of it.
    if (data.empty() || !maze.generated()) return data;
    return data / "mazes" / level::mazeKey(maze);
}

std::string recordsMazeKey(const level::MazeChoice& maze) {
    return maze.generated() ? level::mazeKey(maze) : std::string();
}

} // namespace vantreval
