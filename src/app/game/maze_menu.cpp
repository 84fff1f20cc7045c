/*
 * Turns maze choices into the text the player reads, and the page's requests back into maze
 * choices. mazeRows makes the list, mazesView words it, and answerMazes looks a request up in the
 * rows by index, so it must get the same rows the view was made from. A size travels as an index
 * into one shared array, which also sets the order in which the view lists the sizes.
 */
#include "app/game/maze_menu.h"

#include "framework/translation.h"

#include <cstring>

namespace vantreval {
namespace {

using level::MazeChoice;
using level::MazeSize;

// The position in this array is the page's size index; sizeAt, pageSizeOf and mazesView all depend
// on the same order.
constexpr MazeSize sizes[] = {MazeSize::small, MazeSize::medium, MazeSize::large};

// An index out of range is clamped: -1 gives small, 7 gives large. The 2 is the last index of
// `sizes` and has to follow its length.
MazeSize sizeAt(int index) {
    return sizes[index < 0 ? 0 : index > 2 ? 2 : index];
}

std::string rowLabel(const level::MazePageRow& row) {
    switch (row.kind) {
    case level::MazePageRow::Kind::original:
        return tr("The original maze");
    case level::MazePageRow::Kind::daily:
        return trFill("Today's maze ({date}, {size})",
                      {{"date", level::dateText(row.choice.date)},
                       {"size", shownSizeName(row.choice.size)}});
    case level::MazePageRow::Kind::named:
        return tr(row.named->name);
    case level::MazePageRow::Kind::random:
        return trFill("A new random maze ({size})", {{"size", shownSizeName(row.choice.size)}});
    }
    return {};
}

} // namespace

std::string shownSizeName(MazeSize size) {
    switch (size) {
    case MazeSize::small:
        return tr("small");
    case MazeSize::medium:
        return tr("medium");
    case MazeSize::large:
        return tr("large");
    }
    return {};
}

std::string shownMazeName(const MazeChoice& maze) {
    const std::string size = shownSizeName(maze.size);
    const std::string seed = level::seedText(maze.seed);
    if (maze.kind == MazeChoice::Kind::original) return tr("The original maze");
    if (maze.kind == MazeChoice::Kind::daily)
        return trFill("Today's maze, {date} ({size}, seed {seed})",
                      {{"date", level::dateText(maze.date)}, {"size", size}, {"seed", seed}});
    // The original and the daily maze have returned by now, so a daily maze goes by its date and
    // the catalogue is not asked about it.
    if (const level::NamedMaze* named = level::namedMazeOf(maze))
        return trFill("{name} ({size}, seed {seed})",
                      {{"name", tr(named->name)}, {"size", size}, {"seed", seed}});
    return trFill("Seed {seed} ({size})", {{"seed", seed}, {"size", size}});
}

std::optional<std::string> copiedSeed(const MazeChoice& maze) {
    // The same test sets the last field of pauseMaze, so that flag is true exactly when there is a
    // seed to copy.
    if (!maze.generated()) return std::nullopt;
    return level::seedText(maze.seed);
}

PauseMaze pauseMaze(const MazeChoice& playing, bool offered) {
    return {trFill("Maze: {maze}", {{"maze", shownMazeName(playing)}}), offered,
            playing.generated()};
}

std::vector<level::MazePageRow> mazeRows(const level::CivilDate& today, int size,
                                         const MazeChoice& playing) {
    return level::mazePageRows(today, sizeAt(size), playing);
}

MazesView mazesView(const std::vector<level::MazePageRow>& rows, const MazeChoice& playing) {
    MazesView view;
    view.playing = trFill("Playing: {maze}", {{"maze", shownMazeName(playing)}});
    for (const MazeSize size : sizes)
        view.sizes.push_back(shownSizeName(size));
    for (const level::MazePageRow& row : rows) {
        // Each named row carries the heading text, not just the first of them; for the other kinds
        // it stays empty.
        std::string group;
        if (row.kind == level::MazePageRow::Kind::named)
            group = trFill("Named mazes, {size}:", {{"size", shownSizeName(row.choice.size)}});
        view.rows.push_back({rowLabel(row), std::move(group), row.playing});
    }
    return view;
}

int pageSizeOf(const MazeChoice& playing) {
    if (!playing.generated()) return 1;
    for (int i = 0; i < 3; ++i)
        if (sizes[i] == playing.size) return i;
    return 1;
}

MazeAnswer answerMazes(const MazesRequest& request, const MazesPanelState& state,
                       const std::vector<level::MazePageRow>& rows, std::uint64_t freshSeed) {
    MazeAnswer answer;
    // A chosen row wins over an entered seed. An index past the end is not an answer and falls
    // through to the seed test.
    if (request.row && *request.row < rows.size()) {
        answer.play = level::chosenMaze(rows[*request.row], freshSeed);
        return answer;
    }
    if (!request.seedEntered) return answer;
    // The length is bounded by the buffer's size, so a field filled to the last byte without a
    // terminator is not read past its end.
    const std::string typed(state.seed.data(), strnlen(state.seed.data(), state.seed.size()));
    const level::SeedEntry entry = level::typedMaze(typed, sizeAt(state.size));
    switch (entry.problem) {
    case level::SeedEntryProblem::none:
        answer.play = entry.choice;
        break;
    case level::SeedEntryProblem::empty:
        answer.problem = tr("Type a seed first: 1 to 16 digits and letters a to f.");
        break;
    case level::SeedEntryProblem::notHex:
        answer.problem = tr("A seed has only the digits 0 to 9 and the letters a to f.");
        break;
    case level::SeedEntryProblem::tooLong:
        answer.problem = tr("A seed has at most 16 digits and letters.");
        break;
    }
    return answer;
}

} // namespace vantreval
