// The real game picks up the player's gamepad mappings and comfort keys: bad
// lines and values are reported one line each and the game plays on.
#include "support/game_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace vantreval::testing;

TEST(GameStart, ReportsBadMappingLinesAndComfortValuesAndPlaysOn) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 320\nheight = 180\nmax_fps = fast\nvsync = true\n"
                          "[controls]\nmouse_sensitivity = 0\nstick_sensitivity = 2\n",
                          "[quality]\nprofile = low\n");
    const std::filesystem::path config = scratch.tree.makeDirectory("config");
    // These are 32 hexadecimal digits, so the lines using them pass the GUID check and the bad one
    // among them is refused for its missing pairs alone.
    const std::string guid = "030000005e0400008e02000010010000";
    scratch.tree.write("config/vantreval/gamecontrollerdb.txt",
                       "# pads\n" + guid + ",Good Pad,a:b0,platform:Linux,\n" + guid + ",Bad\n");
    const ChildResult result =
        scratch.playAndEscape({}, 0s,
                              {"XDG_CONFIG_HOME=" + config.string(),
                               "SDL_GAMECONTROLLERCONFIG=xyz,Pad,a:b0\n" + guid + ",Env Pad,a:b0,"},
                              {}, 60s);

    EXPECT_EQ(result.exitStatus, 0) << result.output;
    // Built from the same directory as XDG_CONFIG_HOME, since the message must name the file by
    // its full path.
    const std::string file = (config / "vantreval" / "gamecontrollerdb.txt").string();
    EXPECT_THAT(result.output,
                HasSubstr("Gamepad mappings: SDL_GAMECONTROLLERCONFIG line 1: the GUID is not 32 "
                          "hexadecimal digits; skipped\n"));
    EXPECT_THAT(result.output, HasSubstr("Gamepad mappings: " + file +
                                         " line 3: no key:value pairs after the name; skipped\n"));
    EXPECT_THAT(result.output, HasSubstr("Window settings: max_fps = fast is not a frame rate of 0 "
                                         "(no cap) or more; using 0\n"));
    // Zero is refused here and replaced by 1, whereas for max_fps zero is a valid value and the
    // fallback.
    EXPECT_THAT(result.output,
                HasSubstr("Window settings: mouse_sensitivity = 0 is not a number above 0; "
                          "using 1\n"));
    EXPECT_THAT(result.output, Not(HasSubstr("stick_sensitivity"))) << "2 is a usable value";
    EXPECT_THAT(result.output, HasSubstr("Framework was initialized.\n"));
}

} // namespace
