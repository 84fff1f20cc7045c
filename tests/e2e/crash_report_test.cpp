// The real executable, made to fault after its first frame: the report in the
// state directory, the line naming it, and the next start's line.
#include "support/child_process.h"
#include "support/game_tree.h"
#include "support/temp_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace vantreval::testing;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// The text between `from` and the next `to` in `text`; empty when absent.
std::string section(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find(from);
    if (start == std::string::npos) return {};
    const std::size_t end = text.find(to, start + from.size());
    return text.substr(start + from.size(), end - start - from.size());
}

TEST(CrashReport, AFaultWritesTheReportAndTheNextStartSaysWhereItIs) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 320\nheight = 180\n",
                          "[quality]\nprofile = low\nshadow_map_width = 1024\n"
                          "shadow_map_height = 1024\nbloom_passes = 5\nbloom_downscale = 2\n");
    const fs::path state = scratch.tree.path() / "state";
    const fs::path config = scratch.tree.path() / "config";
    const std::string ownWindow =
        scratch.tree.write("config/vantreval/window.ini", "[controls]\ncamera_collision = true\n");
    // Under the address sanitizer the game, not the sanitizer, handles the fault.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::vector<std::string> environment = {
        "XDG_STATE_HOME=" + state.string(), "XDG_CONFIG_HOME=" + config.string(),
        "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":handle_segv=0:handle_abort=0"};

    const ChildResult crashed =
        runChild(scratch.game, {"--crash-for-test"}, scratch.tree.path(), 120s, {}, environment);
    ASSERT_FALSE(crashed.timedOut) << crashed.output;
    EXPECT_EQ(crashed.signal, SIGSEGV) << crashed.output;

    const std::string told = "The game crashed; its report is ";
    const std::size_t line = crashed.output.rfind(told);
    ASSERT_NE(line, std::string::npos) << crashed.output;
    const std::size_t start = line + told.size();
    const std::string reportPath =
        crashed.output.substr(start, crashed.output.find('\n', start) - start);
    const std::string path = fs::path(reportPath).filename().string();
    EXPECT_EQ(fs::path(reportPath).parent_path(), state / "vantreval");
    EXPECT_THAT(path, ::testing::MatchesRegex("crash-[0-9]{8}-[0-9]{6}\\.txt"));
    // Only the report and the marker for the next start: nothing else of the player's.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(state / "vantreval"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{path, "last-crash"}));

    const std::string report = readFile(reportPath);
    EXPECT_THAT(report, StartsWith("Vantreval " VANTREVAL_VERSION " crashed.\n"
                                   "Signal: SIGSEGV (11), fault address 0x8\n"
                                   "Renderer: llvmpipe"));
    EXPECT_EQ(section(report, "Settings files:\n", "Backtrace:\n"),
              "  " + scratch.tree.file("assets/settings/window.ini") + "\n  " + ownWindow + "\n  " +
                  scratch.tree.file("assets/settings/camera_front.ini") + "\n  " +
                  scratch.tree.file("assets/settings/renderer_standard.ini") + "\n");
    // Frames of the game itself, from the handler up through the fault.
    const std::string backtrace = section(report, "Backtrace:\n", "Last console lines:\n");
    EXPECT_THAT(backtrace, HasSubstr(scratch.game.string() + "("));
    EXPECT_THAT(backtrace, HasSubstr("crashForTest"));
    EXPECT_GE(std::count(backtrace.begin(), backtrace.end(), '\n'), 3) << backtrace;
    // The console's last lines, in the order the game printed them: the
    // start-up's last shader read came just before the first frame's fault,
    // and a start that printed fewer than 40 lines is quoted from its first.
    const std::string console = section(report, "Last console lines:\n", "\n\n");
    EXPECT_THAT(console, ::testing::EndsWith("Read shader: assets/shaders/upscale.frag\n"));
    const long lines = std::count(console.begin(), console.end(), '\n');
    EXPECT_LE(lines, 40);
    if (lines < 40) {
        EXPECT_THAT(console, StartsWith("GLFW was initialized.\n"));
    }
    const std::string printed = crashed.output.substr(0, line);
    std::size_t searchFrom = 0;
    for (std::size_t from = 0, end = console.find('\n'); end != std::string::npos;
         from = end + 1, end = console.find('\n', from)) {
        const std::string consoleLine = console.substr(from, end - from + 1);
        const std::size_t at = printed.find(consoleLine, searchFrom);
        ASSERT_NE(at, std::string::npos) << "not printed in this order: " << consoleLine;
        searchFrom = at + consoleLine.size();
    }

    // Without a display the second start stops early, after its first lines.
    std::vector<std::string> noDisplay = environment;
    noDisplay.push_back("DISPLAY=");
    const ChildResult next = runChild(scratch.game, {}, scratch.tree.path(), 120s, {}, noDisplay);
    EXPECT_EQ(next.exitStatus, 1) << next.output;
    EXPECT_THAT(next.output,
                StartsWith("The last run ended in a crash; its report is " + reportPath + "\n"));
    EXPECT_FALSE(fs::exists(state / "vantreval/last-crash"));
    EXPECT_TRUE(fs::exists(reportPath));
}

} // namespace
