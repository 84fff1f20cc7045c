// The real executable in a scratch tree of its own, run in the test display.
#include "framework/command_line.h"
#include "framework/user_directories.h"
#include "render/shader_programs.h"
#include "support/child_process.h"
#include "support/game_tree.h"
#include "support/temp_tree.h"
#include "support/x11_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using namespace vantreval::testing;

const char* const smallWindow = "[window]\nwidth = 320\nheight = 180\n";
// Render targets small enough for a software rasteriser.
const char* const smallQuality =
    "[quality]\nprofile = low\nshadow_map_width = 1024\n"
    "shadow_map_height = 1024\nbloom_passes = 5\nbloom_downscale = 2\n";

// A start prints one line per collision mesh built; the count depends on the
// generated models, so these lines are counted and taken out before comparing.
std::string withoutMeshLines(const std::string& output) {
    const std::string line = "Triangle mesh created successfully\n";
    std::string rest = output;
    int count = 0;
    for (std::size_t at; (at = rest.find(line)) != std::string::npos; ++count)
        rest.erase(at, line.size());
    EXPECT_GT(count, 0) << "no collision built";
    return rest;
}

// What a successful start prints besides those: the status lines, then one
// line per shader stage read, in the order the programs are made; then the
// low profile's depth pass, and last the copy that scales the picture to the
// window, since every run here has the low profile's scene, smaller than the
// window.
std::string startupLines() {
    std::string lines =
        "GLFW was initialized.\nGLEW was initialized.\nFramework was initialized.\n";
    for (const vantreval::NamedProgram& program : vantreval::namedPrograms())
        for (const char* stage : {"vert", "frag"})
            lines += "Read shader: " + vantreval::shaderPath(program.name, stage) + "\n";
    return lines +
           "Read shader: assets/shaders/model.vert\nRead shader: assets/shaders/depthShader.frag\n"
           "Read shader: assets/shaders/hdr.vert\nRead shader: assets/shaders/upscale.frag\n";
}

class GameRun : public ::testing::Test {
protected:
    GameTree scratch;
    const TempTree& tree = scratch.tree;
    const std::filesystem::path& game = scratch.game;
    std::string geometry; // as xdotool reports it

    // Runs the game; once its window is up, notes its size and presses Escape.
    ChildResult runAndPressEscape(const std::vector<std::string>& arguments = {}) {
        return scratch.playAndEscape(
            arguments, 0s, {},
            [this](const std::string& id) {
                geometry = shellOutput("xdotool getwindowgeometry " + id);
            },
            60s);
    }

    ChildResult runWithoutWindow() { return runChild(game, {}, tree.path(), 60s); }
};

// Without a profile the game asks the driver; on this machine's software
// rasteriser it takes the low profile and says so on one line, which is
// taken out (it names the driver) after checking it.
std::string withoutLowProfileNotice(const std::string& output) {
    const std::string start = "Render profile: low, since llvmpipe";
    const std::size_t at = output.find(start);
    EXPECT_NE(at, std::string::npos) << output;
    if (at == std::string::npos) return output;
    const std::size_t end = output.find('\n', at);
    const std::string line = output.substr(at, end - at);
    EXPECT_NE(line.find("profile = full"), std::string::npos) << line;
    // The player's own copy, in the config directory the game inherits.
    const std::string own = (vantreval::configDirectory() / "renderer_standard.ini").string();
    EXPECT_NE(line.find("section of " + own), std::string::npos) << line;
    return output.substr(0, at) + output.substr(end + 1);
}

// The low profile's scale moves with the frame time; the game says where it
// went on its last line, which is taken out after checking its form.
std::string withoutRenderScaleLine(const std::string& output) {
    static const std::regex line(R"(Render scale: average (0\.[0-9]+|1), last (0\.[0-9]+|1)\n$)");
    std::smatch match;
    EXPECT_TRUE(std::regex_search(output, match, line)) << output;
    if (match.empty()) return output;
    for (int i = 1; i <= 2; ++i) {
        EXPECT_GE(std::stod(match[i]), 0.25) << match[0];
        EXPECT_LE(std::stod(match[i]), 1.0) << match[0];
    }
    return output.substr(0, static_cast<std::size_t>(match.position(0)));
}

TEST_F(GameRun, WithoutSettingsUsesDefaultsAndEscapeEndsWithStatusZero) {
    const ChildResult result = runAndPressEscape();
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(withoutRenderScaleLine(withoutLowProfileNotice(withoutMeshLines(result.output))),
              "ERROR: Failed to load 'assets/settings/window.ini'. Using default values instead.\n"
              "ERROR: Failed to load 'assets/settings/camera_front.ini'. Using default values "
              "instead.\n"
              "ERROR: Failed to load 'assets/settings/renderer_standard.ini'. Using default values "
              "instead.\n" +
                  startupLines());
    EXPECT_THAT(geometry, HasSubstr("Geometry: 1920x1080"));
}

TEST_F(GameRun, ReadsTheWindowSettingsAndTheCameraFileNamedOnTheCommandLine) {
    tree.write("assets/settings/window.ini", smallWindow);
    tree.write("assets/settings/renderer_standard.ini",
               std::string("[renderer]\nwireframe = true\n") + smallQuality);
    const ChildResult result = runAndPressEscape({"--init_camera", "assets/settings/other.ini"});
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(withoutRenderScaleLine(withoutMeshLines(result.output)),
              "ERROR: Failed to load 'assets/settings/other.ini'. Using default values instead.\n" +
                  startupLines());
    EXPECT_THAT(geometry, HasSubstr("Geometry: 320x180"));
}

TEST_F(GameRun, AssetFoundTwiceStopsWithTheAmbiguityReport) {
    tree.write("assets/settings/window.ini", smallWindow);
    tree.write("bin/assets/settings/window.ini", smallWindow);
    const ChildResult result = runWithoutWindow();
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output,
              "Ambiguous asset file path: 'assets/settings/window.ini'Found this path at multiple "
              "locations. Don't know which one shall be used. Candidates are:\n"
              "  - " +
                  (tree.path() / "bin/assets/settings/window.ini").string() + "\n" + "  - " +
                  (tree.path() / "assets/settings/window.ini").string() + "\n" +
                  "Remove all duplicates to fix this!\n");
}

TEST_F(GameRun, DrawsTheLevelAndEndsWithZeroOnEscapeOrTheCloseButton) {
    scratch.writeSettings(smallWindow, smallQuality);
    for (const bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton ? "close button" : "Escape");
        Frame frame;
        const ChildResult result = runChild(game, {}, tree.path(), 150s, [&](int pid) {
            const std::string id = windowIdOfGame(pid);
            if (id.empty()) return;
            // A few frames; on a busy machine (or under the sanitizers) the
            // start-up alone may take longer, so look again until the picture
            // is there (or 90 s pass).
            for (int attempt = 0; attempt < 45; ++attempt) {
                std::this_thread::sleep_for(2s);
                frame = grabWindow(id);
                if (colourCount(frame) > 200) break;
            }
            if (closeButton)
                requestWindowClose(id);
            else
                typeKeys(id, "Escape");
        });
        EXPECT_EQ(result.exitStatus, 0) << result.output;
        EXPECT_EQ(withoutRenderScaleLine(withoutMeshLines(result.output)), startupLines());
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 180);
        // A picture, not a cleared screen: many different colours.
        EXPECT_GT(colourCount(frame), 200u);
    }
}

struct BrokenStart {
    const char* name;
    const char* file; // replaced (or removed when contents is null)
    const char* contents;
    int exitStatus;
    const char* expectedLine;
};

TEST_F(GameRun, BrokenAssetsStopTheStartWithTheirMessage) {
    scratch.writeSettings(smallWindow, smallQuality);
    const BrokenStart cases[] = {
        {"font that is not a font", "assets/fonts/Rockers_Garage.ttf", "not a font", 255,
         "ERROR::FREETYPE: Failed to load font\n"},
        {"missing font", "assets/fonts/Rockers_Garage.ttf", nullptr, 1,
         "Could not find texture file: assets/fonts/Rockers_Garage.ttf\n"},
        {"missing shader", "assets/shaders/model.frag", nullptr, 1,
         "Could not find shader file: assets/shaders/model.frag\n"},
        {"missing puzzle program", "assets/shaders/puzzle.vert", nullptr, 1,
         "Could not find shader file: assets/shaders/puzzle.vert\n"},
        {"broken puzzle program", "assets/shaders/puzzle.frag", "#version 430 core\nvoid main() {",
         1, "Failed to compile shader: "},
    };
    for (const BrokenStart& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = tree.path() / c.file;
        const std::filesystem::path original = std::filesystem::read_symlink(file);
        if (c.contents)
            tree.write(c.file, c.contents);
        else
            std::filesystem::remove(file);
        const ChildResult result = runWithoutWindow();
        EXPECT_FALSE(result.timedOut) << "waited for input with standard input closed";
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.output;
        EXPECT_THAT(result.output, HasSubstr(c.expectedLine));
        EXPECT_THAT(result.output, ::testing::StartsWith("GLFW was initialized.\n"));
        std::filesystem::remove(file);
        std::filesystem::create_symlink(original, file);
    }
}

TEST_F(GameRun, HelpPrintsTheOptionsAndEndsWithZeroBeforeAnyWindow) {
    // Without a display no window can open: a start would fail at once.
    const ChildResult result = runChild(
        "/usr/bin/env", {"-u", "DISPLAY", game.string(), "--demo", "--help"}, tree.path(), 60s);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.output, vantreval::commandLineHelp());
    for (const char* option : {"--init_camera PATH", "--demo", "--help", "--version",
                               "--replay FILE", "--verify-replay FILE"})
        EXPECT_THAT(result.output, HasSubstr(option));

    const ChildResult version =
        runChild("/usr/bin/env", {"-u", "DISPLAY", game.string(), "--version"}, tree.path(), 60s);
    EXPECT_EQ(version.exitStatus, 0) << version.output;
    EXPECT_EQ(version.output, "vantreval " VANTREVAL_VERSION "\n");
}

TEST_F(GameRun, UnknownArgumentsAndADamagedDemoRouteLeaveAnOrdinaryStart) {
    scratch.writeSettings(smallWindow, smallQuality);
    const std::string route = tree.write("assets/level/demo_route.txt", "1 2\nwalk on\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string extraLine;
    };
    for (const Case& c :
         {Case{{"--frobnicate", "-h", "demo"}, ""},
          Case{{"--demo"},
               "Demo route " + route +
                   " is damaged (line 2: expected a waypoint: two numbers, x and z). "
                   "Starting without the demo.\n"}}) {
        SCOPED_TRACE(c.arguments.front());
        const ChildResult result = runAndPressEscape(c.arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.output;
        EXPECT_THAT(geometry, HasSubstr("Geometry: 320x180"));
        // The line comes right after the framework's, before the shaders are read.
        std::string expected = startupLines();
        expected.insert(expected.find("Read shader"), c.extraLine);
        EXPECT_EQ(withoutRenderScaleLine(withoutMeshLines(result.output)), expected);
    }
}

// A generated maze is built, drawn and walked by the demo to the win, after
// which the game ends by itself: the only way it ends without Escape.
TEST_F(GameRun, TheDemoWinsAGeneratedMazeAndTheGameEndsByItself) {
    scratch.writeSettings(smallWindow, smallQuality);
    const ChildResult result =
        runChild(game, {"--demo", "--maze", "1", "--size", "small"}, tree.path(), 300s);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("Maze: seed 0000000000000001 (small, generator "));
    EXPECT_THAT(result.output, HasSubstr("Demo: the adventurer plays by itself"));

    const ChildResult bad = runChild(game, {"--maze", "daily", "--size", "huge"}, tree.path(), 60s);
    EXPECT_EQ(bad.exitStatus, 2) << bad.output;
    EXPECT_EQ(std::count(bad.output.begin(), bad.output.end(), '\n'), 1) << bad.output;
}

} // namespace

