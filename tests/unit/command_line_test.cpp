/*
 * Feeds argument lists to vantreval::parseCommandLine and compares the options that come back. One
 * table drives a parameterised test of the camera, demo, help, version, crash and replay options;
 * a second covers the maze and its size, where a value not given differs from an empty one. Both
 * put a program name in front, as main would receive it. Unknown arguments pass without a word,
 * while a replay, maze or size option without its value leaves a message in the error field.
 */
#include "framework/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Rows fill these members by position, and the defaults let a row stop after the last one it cares
// about. A new member therefore belongs at the end, or the values of existing rows would shift
// into the wrong places.
struct CommandLineCase {
    std::vector<const char*> args;
    bool initCamera;
    const char* path;
    bool demo = false;
    bool help = false;
    bool crashForTest = false;
    bool version = false;
    const char* replay = "";
    const char* verifyReplay = "";
    const char* error = "";
};

// Adds nothing of its own; TEST_P needs a fixture class that carries the parameter type.
class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// GoogleTest finds this function through the namespace of its argument and uses it to show the
// parameter. Without it a failing row would be printed as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    for (const char* a : c.args)
        *os << a << " ";
}

TEST_P(CommandLine, ReadsItsOptionsAndIgnoresTheRest) {
    std::vector<const char*> argv{"vantreval"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    // Unlike main's argv, this list has no null pointer at its end, so the parser has to go by the
    // count.
    const auto options = vantreval::parseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.initCamera, GetParam().initCamera);
    EXPECT_EQ(options.cameraSettingsPath, GetParam().path);
    EXPECT_EQ(options.demo, GetParam().demo);
    EXPECT_EQ(options.help, GetParam().help);
    EXPECT_EQ(options.crashForTest, GetParam().crashForTest);
    EXPECT_EQ(options.version, GetParam().version);
    EXPECT_EQ(options.replayPath, GetParam().replay);
    EXPECT_EQ(options.verifyReplayPath, GetParam().verifyReplay);
    EXPECT_EQ(options.error, GetParam().error);
}

// Names must match whole and in lower case, so --INIT_CAMERA, --DEMO and --demo=1 are passed over.
// When an option is repeated the last value wins. An error does not undo what was read before it:
// the row ending in a bare --replay still keeps b.replay for --verify-replay.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{{}, false, ""},
        CommandLineCase{{"--init_camera", "cams/a.ini"}, true, "cams/a.ini"},
        CommandLineCase{{"--INIT_CAMERA", "cams/a.ini"}, false, ""},
        CommandLineCase{{"--init_camera", "a", "--init_camera", "b"}, true, "b"},
        // The value is looked at again as an ordinary argument.
        CommandLineCase{{"--init_camera", "--init_camera", "c"}, true, "c"},
        CommandLineCase{{"x", "--init_camera"}, false, ""},
        CommandLineCase{{"--demo"}, false, "", true},
        CommandLineCase{{"--help", "--frobnicate"}, false, "", false, true},
        CommandLineCase{{"--DEMO", "-h", "help", "--demo=1"}, false, ""},
        CommandLineCase{{"--crash-for-test"}, false, "", false, false, true},
        CommandLineCase{{"--version"}, false, "", false, false, false, true},
        CommandLineCase{
            {"--replay", "a.replay"}, false, "", false, false, false, false, "a.replay"},
        CommandLineCase{{"--verify-replay", "b.replay", "--replay"},
                        false,
                        "",
                        false,
                        false,
                        false,
                        false,
                        "",
                        "b.replay",
                        "--replay needs the replay file after it: vantreval --replay FILE"},
        // An option where the file should be: the file was forgotten.
        CommandLineCase{{"--verify-replay", "--demo"},
                        false,
                        "",
                        true,
                        false,
                        false,
                        false,
                        "",
                        "",
                        "--verify-replay needs the replay file after it: vantreval "
                        "--verify-replay FILE"},
        // A path that reads like an option is still the path.
        CommandLineCase{{"--init_camera", "--demo"}, true, "--demo", true}));

// The maze's two values are taken as given (their meaning is the maze
// choice's), and a missing one is the same one-line error as a missing file.
TEST(CommandLine, TheMazeAndItsSizeTakeTheirValues) {
    // In the last row --demo follows --size, and an option there counts as a missing value: size
    // stays unset and the error names --size, while the maze value read earlier stays.
    const struct {
        std::vector<const char*> args;
        std::optional<std::string> maze, size;
        std::string error;
    } cases[] = {
        {{"--maze", "daily", "--size", "large"}, "daily", "large", ""},
        {{"--maze", "c0ffee"}, "c0ffee", std::nullopt, ""},
        {{"--maze"}, std::nullopt, std::nullopt, "--maze needs original, daily or a seed after it"},
        {{"--maze", "1", "--size", "--demo"}, "1", std::nullopt,
         "--size needs small, medium or large after it"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"vantreval"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const vantreval::CommandLineOptions options =
            vantreval::parseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(options.maze, c.maze) << c.args.size();
        EXPECT_EQ(options.size, c.size) << c.args.size();
        EXPECT_EQ(options.error, c.error);
    }
}

} // namespace
