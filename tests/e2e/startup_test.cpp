// The real executable, copied into a scratch tree of its own (a CMakeLists.txt
// marker on top, the program in bin/), run in the test display.
#include "support/child_process.h"
#include "support/temp_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using vantreval::testing::ChildResult;
using vantreval::testing::runChild;
using vantreval::testing::shellOutput;
using vantreval::testing::TempTree;

const char* const kSmallWindow = "[window]\nwidth = 320\nheight = 180\n";

// Tests may run side by side in one display: find the window by process id.
std::string windowIdOfGame(int pid) {
    for (int attempt = 0; attempt < 300; ++attempt) {
        const std::string id = shellOutput("xdotool search --all --pid " + std::to_string(pid) +
                                           " --name '^Vantreval$' 2>/dev/null | head -1");
        if (!id.empty()) return id.substr(0, id.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

class GameRun : public ::testing::Test {
protected:
    TempTree tree;
    std::filesystem::path game = tree.path() / "bin" / "vantreval";
    std::string geometry; // as xdotool reports it

    void SetUp() override {
        tree.write("CMakeLists.txt", "# marker\n");
        std::filesystem::create_directories(game.parent_path());
        std::filesystem::copy_file(VANTREVAL_EXECUTABLE, game);
    }

    // Runs the game; once its window is up, notes its size and presses Escape.
    ChildResult runAndPressEscape(const std::vector<std::string>& arguments = {}) {
        return runChild(game, arguments, tree.path(), 60s, [this](int pid) {
            const std::string id = windowIdOfGame(pid);
            if (id.empty()) return;
            geometry = shellOutput("xdotool getwindowgeometry " + id);
            shellOutput("xdotool key --window " + id + " Escape");
        });
    }

    ChildResult runWithoutWindow() { return runChild(game, {}, tree.path(), 60s); }
};

TEST_F(GameRun, WithoutSettingsUsesDefaultsAndEscapeEndsWithStatusZero) {
    const ChildResult result = runAndPressEscape();
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.output,
              "ERROR: Failed to load 'assets/settings/window.ini'. Using default values instead.\n"
              "ERROR: Failed to load 'assets/settings/camera_front.ini'. Using default values "
              "instead.\n"
              "ERROR: Failed to load 'assets/settings/renderer_standard.ini'. Using default values "
              "instead.\n"
              "GLFW was initialized.\n"
              "GLEW was initialized.\n"
              "Framework was initialized.\n");
    EXPECT_THAT(geometry, HasSubstr("Geometry: 1920x1080"));
}

TEST_F(GameRun, ReadsTheWindowSettingsAndTheCameraFileNamedOnTheCommandLine) {
    tree.write("assets/settings/window.ini", kSmallWindow);
    tree.write("assets/settings/renderer_standard.ini", "[renderer]\nwireframe = true\n");
    const ChildResult result = runAndPressEscape({"--init_camera", "assets/settings/other.ini"});
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.output,
              "ERROR: Failed to load 'assets/settings/other.ini'. Using default values instead.\n"
              "GLFW was initialized.\nGLEW was initialized.\nFramework was initialized.\n");
    EXPECT_THAT(geometry, HasSubstr("Geometry: 320x180"));
}

TEST_F(GameRun, AssetFoundTwiceStopsWithTheAmbiguityReport) {
    tree.write("assets/settings/window.ini", kSmallWindow);
    tree.write("bin/assets/settings/window.ini", kSmallWindow);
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

} // namespace
