// A recorded run played in the real window: the bot's run, recorded without
// a window, is checked by --verify-replay and played by --replay, which must
// win at the very time the check prints.
#include "support/child_process.h"
#include "support/game_tree.h"
#include "support/headless_recording.h"
#include "run/maze_level.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace vantreval::testing;

std::string lineStartingWith(const std::string& out, const std::string& prefix) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line;
    return {};
}

TEST(ReplayPlayback, TheBotsRunWinsInTheWindowWithTheTimeTheCheckPrints) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 320\nheight = 180\n",
                          "[quality]\nprofile = low\nshadow_map_width = 512\n"
                          "shadow_map_height = 512\nbloom_passes = 1\n");
    const vantreval::Replay run = recordHeadlessBotRun({1.0f / 25.0f});
    ASSERT_GT(run.header.runSeconds, 0.0) << "the bot never won";
    const std::string file = scratch.tree.file("bot.replay");
    std::string error;
    ASSERT_TRUE(vantreval::writeReplayFile(file, run, error)) << error;

    const ChildResult check =
        runChild(scratch.game, {"--verify-replay", file}, scratch.tree.path(), 120s);
    ASSERT_EQ(check.exitStatus, 0) << check.output;
    const std::string checked = lineStartingWith(check.output, "Replay: won in ");
    ASSERT_FALSE(checked.empty()) << check.output;

    const ChildResult played =
        runChild(scratch.game, {"--replay", file}, scratch.tree.path(), 240s);
    EXPECT_EQ(played.exitStatus, 0) << played.output;
    const std::string shown = lineStartingWith(played.output, "Replay: won in ");
    ASSERT_FALSE(shown.empty()) << played.output;
    EXPECT_EQ(checked.rfind(shown + ", ", 0), 0u)
        << "checked: " << checked << "\nplayed: " << shown;
    // The game ended by the win's delay, as after any win.
    EXPECT_NE(played.output.find("5 seconds have passed!"), std::string::npos) << played.output;
}

// A generated maze's run names its maze: the check and the playback make it
// again from the file. A file that names another seed does not hold there
// (status 1), and one of another generator's maze is refused (status 2).
TEST(ReplayPlayback, AGeneratedMazesRunIsCheckedAndPlayedOnTheMazeItNames) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 320\nheight = 180\n",
                          "[quality]\nprofile = low\nshadow_map_width = 512\n"
                          "shadow_map_height = 512\nbloom_passes = 1\n");
    const std::optional<vantreval::MazeLevel> maze =
        vantreval::makeMazeLevel(vantreval::level::seededMaze(1, vantreval::level::MazeSize::small));
    ASSERT_TRUE(maze);
    const vantreval::Replay run = recordHeadlessBotRun({1.0f / 25.0f}, *maze);
    ASSERT_GT(run.header.runSeconds, 0.0) << "the bot never won";
    auto write = [&](const std::string& name, const vantreval::Replay& replay) {
        const std::string file = scratch.tree.file(name);
        std::string error;
        EXPECT_TRUE(vantreval::writeReplayFile(file, replay, error)) << error;
        return file;
    };
    const std::string file = write("generated.replay", run);
    const ChildResult check =
        runChild(scratch.game, {"--verify-replay", file}, scratch.tree.path(), 120s);
    ASSERT_EQ(check.exitStatus, 0) << check.output;
    const std::string checked = lineStartingWith(check.output, "Replay: won in ");
    ASSERT_FALSE(checked.empty()) << check.output;

    vantreval::Replay otherSeed = run;
    otherSeed.header.maze.seed = 2;
    vantreval::Replay otherGenerator = run;
    otherGenerator.header.maze.generatorVersion = vantreval::level::mazeGeneratorVersion - 1;
    const std::string version = std::to_string(vantreval::level::mazeGeneratorVersion);
    const struct {
        const char* name;
        vantreval::Replay replay;
        int status;
        std::string says;
    } wrong[] = {
        {"another seed", otherSeed, 1,
         "does not hold: it names seed 0000000000000002 (small, generator " + version +
             "), but its run was played on another maze."},
        {"another generator", otherGenerator, 2,
         "cannot be played: it was recorded on a maze of generator " +
             std::to_string(vantreval::level::mazeGeneratorVersion - 1) +
             "; this game's generator is " + version + "."},
    };
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.name);
        const std::string changed = write(std::string(c.name) + ".replay", c.replay);
        for (const char* option : {"--verify-replay", "--replay"}) {
            SCOPED_TRACE(option);
            const ChildResult refused =
                runChild(scratch.game, {option, changed}, scratch.tree.path(), 60s);
            EXPECT_EQ(refused.exitStatus, c.status) << refused.output;
            EXPECT_EQ(refused.output, "The replay " + changed + " " + c.says + "\n");
        }
    }

    // In the window the run wins on its own maze at the time the check printed.
    const ChildResult played =
        runChild(scratch.game, {"--replay", file}, scratch.tree.path(), 240s);
    EXPECT_EQ(played.exitStatus, 0) << played.output;
    const std::string shown = lineStartingWith(played.output, "Replay: won in ");
    ASSERT_FALSE(shown.empty()) << played.output;
    EXPECT_EQ(checked.rfind(shown + ", ", 0), 0u)
        << "checked: " << checked << "\nplayed: " << shown;
}

// A replay option without its file says so on one line and opens no window,
// also with another option where the file should be.
TEST(ReplayPlayback, AReplayOptionWithoutItsFileIsOneLineAndStatusTwo) {
    GameTree scratch;
    const std::vector<std::vector<std::string>> commands = {
        {"--replay"}, {"--verify-replay"}, {"--replay", "--demo"}, {"--verify-replay", "--demo"}};
    for (const auto& arguments : commands) {
        SCOPED_TRACE(arguments.back());
        const ChildResult run = runChild(scratch.game, arguments, scratch.tree.path(), 30s);
        EXPECT_FALSE(run.timedOut) << "the game started instead";
        EXPECT_EQ(run.exitStatus, 2) << run.output;
        EXPECT_EQ(run.output, arguments.front() + " needs the replay file after it: vantreval " +
                                  arguments.front() + " FILE\n");
    }
}

} // namespace
