#pragma once
// The mazes as the player reads them: the maze's line on the pause panel,
// the Mazes page's view of the maze list and what its answers lead to, in
// the player's language. Pure logic, without a window.
#include "hud/mazes_panel.h"
#include "hud/overlay_panels.h"
#include "level/maze_catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantreval {

// "Copper Halls (medium, seed 0000000000000019)", "Today's maze, 2027-01-04
// (small, seed ...)", "Seed 00000000000000ab (large)", "The original maze".
std::string shownMazeName(const level::MazeChoice& maze);
std::string shownSizeName(level::MazeSize size);

// What the seed button copies: the seed as the page's field takes it back;
// nothing for the original.
std::optional<std::string> copiedSeed(const level::MazeChoice& maze);

PauseMaze pauseMaze(const level::MazeChoice& playing, bool offered);

// The page's rows for `size` (an index into the sizes) on `today`.
std::vector<level::MazePageRow> mazeRows(const level::CivilDate& today, int size,
                                         const level::MazeChoice& playing);
MazesView mazesView(const std::vector<level::MazePageRow>& rows,
                    const level::MazeChoice& playing);
// The size the page starts with: the playing maze's, medium for the original.
int pageSizeOf(const level::MazeChoice& playing);

// What a request of the page leads to: a maze to play, or a line for the
// page (a seed it cannot take), or nothing (the size changed, Back).
struct MazeAnswer {
    std::optional<level::MazeChoice> play;
    std::string problem;
};
MazeAnswer answerMazes(const MazesRequest& request, const MazesPanelState& state,
                       const std::vector<level::MazePageRow>& rows, std::uint64_t freshSeed);

} // namespace vantreval
