// The comfort keys of window.ini: defaults without them, the values when
// they are usable, and one line plus the default for each one that is not.
#include "app/comfort_settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vantreval {
namespace {

struct ComfortCase {
    const char* ini;
    ControlSettings controls;
    PacingSettings pacing;
    const char* message; // "" when the file is fine
};

bool same(const ControlSettings& a, const ControlSettings& b) {
    return a.mouseSensitivity == b.mouseSensitivity && a.invertMouseY == b.invertMouseY &&
           a.stickSensitivity == b.stickSensitivity && a.invertStickY == b.invertStickY;
}

TEST(ComfortSettings, Table) {
    const ControlSettings defaults;
    const ComfortCase cases[] = {
        {"", defaults, {}, ""},
        {"[window]\nwidth = 800\n[controls]\n", defaults, {}, ""},
        {"[controls]\nmouse_sensitivity = 0.5\ninvert_mouse_y = yes\n"
         "stick_sensitivity = 4.25\ninvert_stick_y = true\n"
         "[window]\nvsync = off\nmax_fps = 30\n",
         {0.5f, true, 4.25f, true},
         {false, 30},
         ""},
        {"[window]\nvsync = 1\nmax_fps = 0\n", defaults, {true, 0}, ""},
        {"[controls]\nmouse_sensitivity = 0\n",
         defaults,
         {},
         "Control settings: mouse_sensitivity = 0 is not a number above 0; using 1\n"},
        {"[controls]\nmouse_sensitivity = -2\n",
         defaults,
         {},
         "Control settings: mouse_sensitivity = -2 is not a number above 0; using 1\n"},
        {"[controls]\nmouse_sensitivity = fast\ninvert_stick_y = on\n",
         {1.0f, false, 3.0f, true},
         {},
         "Control settings: mouse_sensitivity = fast is not a number above 0; using 1\n"},
        {"[controls]\nstick_sensitivity = 2rad\n",
         defaults,
         {},
         "Control settings: stick_sensitivity = 2rad is not a number of radians per second "
         "above 0; using 3\n"},
        {"[controls]\nstick_sensitivity = inf\n",
         defaults,
         {},
         "Control settings: stick_sensitivity = inf is not a number of radians per second "
         "above 0; using 3\n"},
        {"[controls]\ninvert_mouse_y = sometimes\n",
         defaults,
         {},
         "Control settings: invert_mouse_y = sometimes is not true or false; using false\n"},
        {"[controls]\ninvert_stick_y = 2\n",
         defaults,
         {},
         "Control settings: invert_stick_y = 2 is not true or false; using false\n"},
        {"[window]\nvsync = adaptive\n",
         defaults,
         {},
         "Window settings: vsync = adaptive is not true or false; using the driver's swap "
         "interval\n"},
        {"[window]\nmax_fps = -30\n",
         defaults,
         {},
         "Window settings: max_fps = -30 is not a frame rate of 0 (no cap) or more; using 0\n"},
        {"[window]\nmax_fps = 60fps\nvsync = true\n",
         defaults,
         {true, 0},
         "Window settings: max_fps = 60fps is not a frame rate of 0 (no cap) or more; using 0\n"},
        {"[window]\nmax_fps = 99999999999\n",
         defaults,
         {},
         "Window settings: max_fps = 99999999999 is not a frame rate of 0 (no cap) or more; "
         "using 0\n"},
    };
    for (const ComfortCase& c : cases) {
        const SettingsFile file = SettingsFile::fromText(c.ini);
        std::ostringstream messages;
        const ControlSettings controls = readControlSettings(file, messages);
        const PacingSettings pacing = readPacingSettings(file, messages);
        EXPECT_TRUE(same(controls, c.controls)) << c.ini;
        EXPECT_EQ(pacing.vsync, c.pacing.vsync) << c.ini;
        EXPECT_EQ(pacing.maxFps, c.pacing.maxFps) << c.ini;
        EXPECT_EQ(messages.str(), c.message) << c.ini;
    }
}

} // namespace
} // namespace vantreval
