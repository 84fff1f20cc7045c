/*
 * Runs the start-up checks on window values and on the camera collision switch, comparing both the
 * value to be used and the exact text of the messages. An unusable value is never fatal here: it
 * is replaced, and one line names the key, what was read and what is used instead. The cases are
 * tables, and each case gets a fresh stream, so messages cannot carry over from one to the next.
 */
#include "app/startup_settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace {

using vantreval::checkWindowSettings;
using vantreval::ScreenSize;
using vantreval::WindowSettings;

// The values as read, the screen they are checked against, and the result; messages is the whole
// expected output, empty when nothing was replaced.
struct WindowCase {
    const char* name;
    WindowSettings read;
    ScreenSize screen;
    WindowSettings used;
    const char* messages;
};

TEST(CheckWindowSettings, ReplacesImpossibleValuesAndNamesEachOne) {
    const ScreenSize fullHd{1920, 1080};
    // Each value is judged on its own: on a 1280 by 720 screen, width -640 becomes 1280 while
    // height 480 stays. The screen is both the upper limit and the replacement, and its exact size
    // still fits. Without a known screen there is no upper limit, so 4000 is kept, and a negative
    // height falls back to 1080. Messages come in the order width, height.
    const WindowCase cases[] = {
        {"values that fit", {800, 600, 144, true}, fullHd, {800, 600, 144, true}, ""},
        {"the whole screen", {1920, 1080, 60, false}, fullHd, {1920, 1080, 60, false}, ""},
        {"zero size",
         {0, 0, 60, false},
         fullHd,
         {1920, 1080, 60, false},
         "Window settings: width = 0 is out of range; using 1920\n"
         "Window settings: height = 0 is out of range; using 1080\n"},
        {"negative size on a small screen",
         {-640, 480, 60, false},
         {1280, 720},
         {1280, 480, 60, false},
         "Window settings: width = -640 is out of range; using 1280\n"},
        {"larger than the screen",
         {4000, 3000, 60, true},
         fullHd,
         {1920, 1080, 60, true},
         "Window settings: width = 4000 is out of range; using 1920\n"
         "Window settings: height = 3000 is out of range; using 1080\n"},
        {"screen unknown",
         {4000, -1, 60, false},
         {},
         {4000, 1080, 60, false},
         "Window settings: height = -1 is out of range; using 1080\n"},
        {"refresh rate zero",
         {800, 600, 0, false},
         fullHd,
         {800, 600, 60, false},
         "Window settings: refresh_rate = 0 is out of range; using 60\n"},
        {"refresh rate negative",
         {800, 600, -30, false},
         fullHd,
         {800, 600, 60, false},
         "Window settings: refresh_rate = -30 is out of range; using 60\n"},
        // Three times this is the frame-time history's length.
        {"refresh rate huge",
         {800, 600, INT_MAX, false},
         fullHd,
         {800, 600, 60, false},
         "Window settings: refresh_rate = 2147483647 is out of range; using 60\n"},
        {"highest refresh rate",
         {800, 600, vantreval::maxRefreshRate, false},
         fullHd,
         {800, 600, vantreval::maxRefreshRate, false},
         ""},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream messages;
        const WindowSettings used = checkWindowSettings(c.read, c.screen, messages);
        EXPECT_EQ(used.width, c.used.width);
        EXPECT_EQ(used.height, c.used.height);
        EXPECT_EQ(used.refreshRate, c.used.refreshRate);
        // Fullscreen has no impossible value and must pass through unchanged, also when the size
        // beside it is replaced.
        EXPECT_EQ(used.fullscreen, c.used.fullscreen);
        EXPECT_EQ(messages.str(), c.messages);
    }
}

} // namespace

namespace {

// Off unless the player asks; anything but a boolean is one line and off.
TEST(CameraCollisionSetting, OffUnlessSetAndBadValuesReported) {
    // An absent key is silent, whether the text, the section or just the key is missing; only a
    // word that is no boolean gives a message. That message begins with "Window settings" although
    // the key belongs to the controls section.
    const struct {
        const char* file;
        bool on;
        const char* messages;
    } cases[] = {
        {"", false, ""},
        {"[controls]\n", false, ""},
        {"[controls]\ncamera_collision = true\n", true, ""},
        {"[controls]\ncamera_collision = on\n", true, ""},
        {"[controls]\ncamera_collision = 0\n", false, ""},
        {"[window]\ncamera_collision = true\n", false, ""}, // another section's key
        {"[controls]\ncamera_collision = maybe\n", false,
         "Window settings: camera_collision = maybe is not true or false; using false\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ostringstream messages;
        // fromText parses the case's string directly, so no settings file or asset search is
        // involved.
        EXPECT_EQ(
            vantreval::readCameraCollision(vantreval::SettingsFile::fromText(c.file), messages),
            c.on);
        EXPECT_EQ(messages.str(), c.messages);
    }
}

} // namespace
