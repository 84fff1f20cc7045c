// The Mazes page without a window: its rows and which one is the maze being
// played, what each answer of the page plays, the seeds a player types, and
// the maze's name as the pause panel shows it.
#include "app/game/maze_menu.h"
#include "level/level_format.h"
#include "level/maze_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vantreval {
namespace {

using level::MazeChoice;
using level::MazePageRow;
using level::MazeSize;

// A fixed day keeps the daily maze, and so every expected row, the same on each run.
constexpr level::CivilDate today{2027, 1, 4};

// Counts the marks instead of stopping at the first, so a second row marked by mistake shows up.
std::size_t playingRows(const std::vector<MazePageRow>& rows) {
    std::size_t count = 0;
    for (const MazePageRow& row : rows)
        count += row.playing;
    return count;
}

TEST(MazePage, ListsEachMazeOnceAndMarksOnlyTheOnePlaying) {
    const std::vector<MazePageRow> rows =
        level::mazePageRows(today, MazeSize::large, level::originalMaze());
    // The original and the daily maze come first, then the named ones, then the random row: with
    // nine named mazes that is 2 + 9 + 1 = 12 rows.
    ASSERT_EQ(rows.size(), 2 + level::namedMazes().size() + 1);
    EXPECT_EQ(rows.front().kind, MazePageRow::Kind::original);
    EXPECT_EQ(rows[1].choice, level::dailyMaze(today, MazeSize::large));
    EXPECT_EQ(rows.back().kind, MazePageRow::Kind::random);
    EXPECT_EQ(rows.back().choice.size, MazeSize::large);
    // Three of each size, no maze twice.
    std::set<std::pair<std::uint64_t, MazeSize>> named;
    // Indexed by the size's enum value, so the three sizes must number 0 to 2.
    int perSize[3] = {};
    for (const level::NamedMaze& maze : level::namedMazes()) {
        named.insert({maze.seed, maze.size});
        ++perSize[static_cast<int>(maze.size)];
    }
    EXPECT_EQ(named.size(), level::namedMazes().size());
    for (int count : perSize)
        EXPECT_EQ(count, 3);

    // Named maze 4 stands on row 6, after the original on row 0 and the daily maze on row 1.
    const level::NamedMaze& copper = level::namedMazes()[4];
    // The page's size decides which daily maze row 1 offers, but a named maze keeps its own size
    // and is marked whatever size the page shows.
    const struct {
        const char* what;
        MazeChoice playing;
        MazeSize pageSize;
        int markedRow; // -1: none
    } cases[] = {
        {"the original", level::originalMaze(), MazeSize::medium, 0},
        {"today's at the page's size", level::dailyMaze(today, MazeSize::small), MazeSize::small, 1},
        // Today's maze of another size is another maze.
        {"today's at another size", level::dailyMaze(today, MazeSize::small), MazeSize::large, -1},
        {"yesterday's", level::dailyMaze({2027, 1, 3}, MazeSize::medium), MazeSize::medium, -1},
        // A named maze's seed typed in is that named maze.
        {"a named seed typed", level::seededMaze(copper.seed, copper.size), MazeSize::small, 6},
        {"its seed at another size", level::seededMaze(copper.seed, MazeSize::large),
         MazeSize::large, -1},
        // The random row's placeholder seed never marks it.
        {"seed 0", level::seededMaze(0, MazeSize::medium), MazeSize::medium, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<MazePageRow> shown = level::mazePageRows(today, c.pageSize, c.playing);
        // Checked apart from the marked row itself: together the two say that this row is marked
        // and no other.
        EXPECT_EQ(playingRows(shown), c.markedRow < 0 ? 0u : 1u);
        if (c.markedRow >= 0) {
            EXPECT_TRUE(shown[static_cast<std::size_t>(c.markedRow)].playing);
        }
    }
}

TEST(MazePage, EveryNamedMazeIsMadeAndNamedBack) {
    std::set<std::string> plans;
    // Taken by reference on purpose: the check below compares addresses with the table's own
    // entry, and a copy would never match.
    for (const level::NamedMaze& named : level::namedMazes()) {
        SCOPED_TRACE(named.name);
        const MazeChoice choice = level::seededMaze(named.seed, named.size);
        EXPECT_EQ(level::namedMazeOf(choice), &named);
        const auto generated = level::generateChosenMaze(choice);
        ASSERT_TRUE(generated);
        // Each plan is written out with the same second argument, so two equal texts mean two
        // equal plans and the set would come out smaller than the table.
        plans.insert(formatLevelPlan(generated->plan, ""));
    }
    EXPECT_EQ(plans.size(), level::namedMazes().size());
    // Another generator's maze of the same seed is not the named one.
    MazeChoice older = level::seededMaze(level::namedMazes()[0].seed, level::namedMazes()[0].size);
    // Only the version differs from the first named maze, so the missing match can come from
    // nothing else.
    older.generatorVersion = level::mazeGeneratorVersion - 1;
    EXPECT_EQ(level::namedMazeOf(older), nullptr);
    EXPECT_EQ(level::namedMazeOf(level::dailyMaze(today, MazeSize::small)), nullptr);
}

TEST(MazePage, TypedSeedsAreTakenOrRefusedWithTheirReason) {
    using P = level::SeedEntryProblem;
    // Sixteen hex digits fill the 64 bits of a seed, so sixteen f's are the largest seed and a
    // seventeenth digit is too long. Spaces around the digits and a 0x before them are dropped
    // first, which leaves "0x" empty, while a space between digits is refused. The seed column
    // counts only where the problem is none.
    const struct {
        const char* typed;
        P problem;
        std::uint64_t seed;
    } cases[] = {
        {"c0ffee", P::none, 0xc0ffee},
        {"  0xC0FFEE ", P::none, 0xc0ffee},
        {"ffffffffffffffff", P::none, ~std::uint64_t{0}},
        {"0", P::none, 0},
        {"", P::empty, 0},
        {"   ", P::empty, 0},
        {"0x", P::empty, 0},
        {"c0 ffee", P::notHex, 0},
        {"seed", P::notHex, 0},
        {"1ffffffffffffffff", P::tooLong, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        const level::SeedEntry entry = level::typedMaze(c.typed, MazeSize::small);
        EXPECT_EQ(entry.problem, c.problem);
        EXPECT_EQ(entry.choice.has_value(), c.problem == P::none);
        // Guards the dereference: a refused entry has no choice to compare, and the line above has
        // already reported any mismatch.
        if (entry.choice) {
            EXPECT_EQ(*entry.choice, level::seededMaze(c.seed, MazeSize::small));
        }
    }
}

TEST(MazePage, EachAnswerLeadsToItsMaze) {
    MazesPanelState state;
    state.size = 2; // large
    // Built with the same size as the state, since an answer takes its row number as an index into
    // these rows.
    const std::vector<MazePageRow> rows = mazeRows(today, state.size, level::originalMaze());
    const auto row = [](std::size_t index) {
        MazesRequest request;
        request.row = index;
        return request;
    };
    // Stands in for the seed drawn for the random row, so that its answer can be foretold.
    constexpr std::uint64_t fresh = 0x1234abcd;
    EXPECT_EQ(answerMazes(row(0), state, rows, fresh).play, level::originalMaze());
    EXPECT_EQ(answerMazes(row(1), state, rows, fresh).play,
              level::dailyMaze(today, MazeSize::large));
    // Row 2 is the first named maze, played at its own size and not at the page's.
    const level::NamedMaze& first = level::namedMazes()[0];
    EXPECT_EQ(answerMazes(row(2), state, rows, fresh).play,
              level::seededMaze(first.seed, first.size));
    // The last row plays the fresh seed at the page's size, not the placeholder seed the row
    // itself carries.
    EXPECT_EQ(answerMazes(row(rows.size() - 1), state, rows, fresh).play,
              level::seededMaze(fresh, MazeSize::large));
    // An index one past the last row plays nothing.
    EXPECT_FALSE(answerMazes(row(rows.size()), state, rows, fresh).play);

    MazesRequest entered;
    entered.seedEntered = true;
    // An empty field plays nothing but does give the player a reason, unlike closing the page.
    const MazeAnswer empty = answerMazes(entered, state, rows, fresh);
    EXPECT_FALSE(empty.play);
    EXPECT_FALSE(empty.problem.empty());
    // The field's text ends at its first zero; a buffer without one is read
    // no further than its end (17 digits: one too many).
    state.seed.fill('f');
    const MazeAnswer unterminated = answerMazes(entered, state, rows, fresh);
    EXPECT_FALSE(unterminated.play);
    EXPECT_FALSE(unterminated.problem.empty());
    // Clearing comes first: without it the f's left in the buffer would follow "beef" and make the
    // seed too long again.
    state.seed.fill(0);
    std::copy_n("beef", 4, state.seed.begin());
    const MazeAnswer typed = answerMazes(entered, state, rows, fresh);
    EXPECT_EQ(typed.play, level::seededMaze(0xbeef, MazeSize::large));
    EXPECT_TRUE(typed.problem.empty());
    // Back and a change of size play nothing.
    MazesRequest back;
    back.close = true;
    back.sizeChanged = true;
    EXPECT_FALSE(answerMazes(back, state, rows, fresh).play);
}

TEST(MazePage, ThePausePanelNamesTheMazeAndCopiesOnlyASeed) {
    // The expected line below spells out "medium", so entry 4 of the table must stay a medium
    // maze.
    const level::NamedMaze& named = level::namedMazes()[4];
    const struct {
        MazeChoice maze;
        std::string line;
        bool copyable;
    } cases[] = {
        {level::originalMaze(), "Maze: The original maze", false},
        {level::seededMaze(named.seed, named.size),
         std::string("Maze: ") + named.name + " (medium, seed " + level::seedText(named.seed) + ")",
         true},
        {level::seededMaze(0xc0ffee, MazeSize::large), "Maze: Seed 0000000000c0ffee (large)", true},
        {level::dailyMaze(today, MazeSize::small),
         "Maze: Today's maze, 2027-01-04 (small, seed " +
             level::seedText(level::dailySeed(today)) + ")",
         true},
    };
    for (const auto& c : cases) {
        const PauseMaze shown = pauseMaze(c.maze, true);
        EXPECT_EQ(shown.line, c.line);
        EXPECT_EQ(shown.copyable, c.copyable) << c.line;
        // The panel's flag and the copying itself must agree, or the panel would offer a copy that
        // yields nothing. Only the original has no seed to give.
        EXPECT_EQ(copiedSeed(c.maze).has_value(), c.copyable) << c.line;
    }
    // What is copied is what the page's field takes back.
    const MazeChoice seeded = level::seededMaze(0xc0ffee, MazeSize::large);
    // The copied text is padded to sixteen digits, 0000000000c0ffee, and typing it back must give
    // 0xc0ffee again. The size is not part of the text, so it is passed in beside it.
    EXPECT_EQ(level::typedMaze(*copiedSeed(seeded), MazeSize::large).choice, seeded);
    EXPECT_EQ(pageSizeOf(seeded), 2);
    // The original still needs a valid size for the page, and gets the middle one of 0 to 2.
    EXPECT_EQ(pageSizeOf(level::originalMaze()), 1);
}

} // namespace
} // namespace vantreval
