// Each maze keeps its own records: the original where they always were, a
// generated maze in a folder of its own; a win, a damaged file or a file of
// another maze touches that maze's records and no other's.
#include "run/maze_records.h"

#include "app/game/game.h"
#include "framework/records_file.h"
#include "run/game_session.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace vantreval {
namespace {

using level::MazeSize;
using testing::readFile;

const level::MazeChoice original = level::originalMaze();
const level::MazeChoice smallOne = level::seededMaze(1, MazeSize::small);
const level::MazeChoice largeOne = level::seededMaze(1, MazeSize::large);

// Today's records file as the game wrote it before mazes were many.
const std::string oldRecords = "; Vantreval's records, kept by the game.\n[records]\n"
                               "best_time = 83.250\n"
                               "best_splits = 20.000 40.000 50.000 60.000 60.000 83.250\n";

std::filesystem::path recordsFile(const std::filesystem::path& data,
                                  const level::MazeChoice& maze) {
    return mazeRecordsDirectory(data, maze) / recordsFileName;
}

// A session on `maze`'s records, as the game opens them.
void openRecords(GameSession& session, const std::filesystem::path& data,
                 const level::MazeChoice& maze, std::ostream& messages) {
    session.setRecordsDirectory(mazeRecordsDirectory(data, maze), messages, recordsMazeKey(maze));
}

// A run on `maze` won at `seconds` of game time.
GameSession::WinFigures winOn(const std::filesystem::path& data, const level::MazeChoice& maze,
                              double seconds, std::ostream& messages) {
    GameSession session;
    openRecords(session, data, maze, messages);
    GameEvents events;
    for (const double now : {0.0, seconds}) {
        session.sampleClock(now);
        InputRecord record;
        session.take(record, events);
    }
    GameEvent won;
    won.kind = GameEventKind::won;
    won.gameSeconds = seconds;
    session.afterUpdate({won}, messages);
    return *session.win();
}

TEST(MazeRecords, EachMazeHasAPlaceOfItsOwnAndTheOriginalKeepsItsOld) {
    const std::filesystem::path data = "/home/player/.local/share/vantreval";
    EXPECT_EQ(mazeRecordsDirectory(data, original), data);
    EXPECT_EQ(mazeRecordsDirectory(data, largeOne), data / "mazes" / "g2-large-0000000000000001");
    // Generator version, size and seed each make another maze.
    level::MazeChoice older = smallOne;
    older.generatorVersion = 1;
    const std::filesystem::path places[] = {
        mazeRecordsDirectory(data, original), mazeRecordsDirectory(data, smallOne),
        mazeRecordsDirectory(data, largeOne), mazeRecordsDirectory(data, older),
        mazeRecordsDirectory(data, level::seededMaze(2, MazeSize::small))};
    for (std::size_t a = 0; a < std::size(places); ++a)
        for (std::size_t b = a + 1; b < std::size(places); ++b)
            EXPECT_NE(places[a], places[b]) << a << " and " << b;
    // The day's maze is the maze of its seed: the same records.
    const level::MazeChoice today = level::dailyMaze({2027, 1, 4}, MazeSize::medium);
    EXPECT_EQ(mazeRecordsDirectory(data, today),
              mazeRecordsDirectory(data, level::seededMaze(today.seed, MazeSize::medium)));
    EXPECT_EQ(mazeRecordsDirectory({}, smallOne), std::filesystem::path());
}

// A best time on one maze changes no other maze's file, and the original
// maze's file from before mazes were many is read as the original's.
TEST(MazeRecords, AWinOnOneMazeLeavesEveryOtherMazesRecordsAsTheyWere) {
    const testing::TempTree tree;
    const std::filesystem::path data = tree.path();
    tree.write(recordsFileName, oldRecords);
    std::ostringstream messages;
    ASSERT_TRUE(winOn(data, largeOne, 300.0, messages).newBest);
    const std::string largeBefore = readFile(recordsFile(data, largeOne));

    const GameSession::WinFigures win = winOn(data, smallOne, 95.5, messages);
    EXPECT_TRUE(win.newBest);
    EXPECT_EQ(win.best, 95.5f) << "no other maze's best time is this one's";
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(readFile(data / recordsFileName), oldRecords);
    EXPECT_EQ(readFile(recordsFile(data, largeOne)), largeBefore);

    // Slower on the original: its old best time stands, its file untouched.
    const GameSession::WinFigures slower = winOn(data, original, 90.0, messages);
    EXPECT_FALSE(slower.newBest);
    EXPECT_EQ(slower.best, 83.25f);
    EXPECT_EQ(readFile(data / recordsFileName), oldRecords);

    // As the game opens each maze's records.
    const struct {
        level::MazeChoice maze;
        float best;
    } mazes[] = {{original, 83.25f}, {smallOne, 95.5f}, {largeOne, 300.0f}};
    for (const auto& m : mazes) {
        SCOPED_TRACE(level::mazeName(m.maze));
        Game game;
        if (m.maze.generated()) {
            auto level = level::generateChosenMaze(m.maze);
            ASSERT_TRUE(level);
            game.setLevel(std::make_shared<const level::LevelPlan>(std::move(level->plan)),
                          m.maze);
        }
        game.setRecordsDirectory(mazeRecordsDirectory(data, m.maze));
        EXPECT_EQ(game.session().bestTimeAtStart(), m.best);
    }
    EXPECT_EQ(messages.str(), "");
}

// A damaged file, or one that belongs to another maze, is one line and an
// empty file for that maze; the other mazes' files stay byte for byte.
TEST(MazeRecords, ADamagedOrForeignFileOfOneMazeIsReplacedAloneWithOneLine) {
    const testing::TempTree records;
    std::ostringstream quiet;
    ASSERT_TRUE(winOn(records.path(), smallOne, 95.5, quiet).newBest);
    ASSERT_TRUE(winOn(records.path(), largeOne, 300.0, quiet).newBest);
    const std::string smallFile = readFile(recordsFile(records.path(), smallOne));
    const std::string largeFile = readFile(recordsFile(records.path(), largeOne));
    const struct {
        const char* name;
        level::MazeChoice maze; // whose file is spoilt
        std::string contents;
        std::string says;
    } cases[] = {
        {"a generated maze's damaged", smallOne, "[records]\nbest_time = fast\n", "is damaged"},
        {"the original's damaged", original, "[records]\nbest_ti", "is damaged"},
        {"another maze's file in its place", smallOne, largeFile,
         "belongs to another maze (g2-large-0000000000000001)"},
        {"the original's file in a generated maze's place", largeOne, oldRecords,
         "belongs to another maze (original)"},
        {"a generated maze's file in the original's place", original, smallFile,
         "belongs to another maze (g2-small-0000000000000001)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempTree tree;
        const std::filesystem::path data = tree.path();
        const level::MazeChoice all[] = {original, smallOne, largeOne};
        for (const level::MazeChoice& maze : all) {
            const std::string contents = maze == c.maze          ? c.contents
                                         : maze == original       ? oldRecords
                                         : maze == smallOne       ? smallFile
                                                                  : largeFile;
            tree.write(std::filesystem::relative(recordsFile(data, maze), data).string(),
                       contents);
        }
        const std::string spoilt = recordsFile(data, c.maze).string();
        std::ostringstream messages;
        GameSession session;
        openRecords(session, data, c.maze, messages);
        const std::string line = messages.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_EQ(line, "Records: " + spoilt + " " + c.says + "; it is replaced by an empty one.\n");
        EXPECT_FALSE(session.bestTimeAtStart());
        std::ostringstream again;
        openRecords(session, data, c.maze, again);
        EXPECT_EQ(again.str(), "") << "the replacement is that maze's own";
        for (const level::MazeChoice& maze : all) {
            if (maze == c.maze) continue;
            SCOPED_TRACE(level::mazeName(maze));
            EXPECT_EQ(readFile(recordsFile(data, maze)), maze == original   ? oldRecords
                                                         : maze == smallOne ? smallFile
                                                                            : largeFile);
        }
    }
}

} // namespace
} // namespace vantreval
