// The comfort keys of window.ini: defaults without them, the values when
// they are usable, and one line plus the default for each one that is not.
#include "app/comfort_settings.h"
#include "app/frame_cap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vantreval {
namespace {

// One row feeds the same text to both readers and holds what each should give back. An empty pair
// of braces for a member stands for that struct's own defaults, so a row with a refused key
// expects everything else untouched.
struct ComfortCase {
    const char* ini;
    ControlSettings controls;
    PacingSettings pacing;
    const char* message; // "" when the file is fine
};

// Compares the members one by one with exact equality. That works because each expected float is
// either exact in binary, as 0.5 and 4.25 are, or the nearest float to the same decimal text, as
// 0.3 is. A member added to the settings has to be added here too, or the table will not notice a
// wrong value in it.
bool same(const ControlSettings& a, const ControlSettings& b) {
    return a.mouseSensitivity == b.mouseSensitivity && a.invertMouseY == b.invertMouseY &&
           a.stick.radiansPerSecond == b.stick.radiansPerSecond &&
           a.stick.invertY == b.stick.invertY && a.deadZone.inner == b.deadZone.inner;
}

TEST(ComfortSettings, Table) {
    // The messages below spell these defaults out again (1 for the mouse, 3 for the stick, 0.18
    // for the dead zone), so a changed default means changed rows as well.
    const ControlSettings defaults;
    // A refused key costs only itself: after mouse_sensitivity = fast, the line invert_stick_y =
    // on still takes effect, and vsync = true still counts next to max_fps = 60fps. A number has
    // to use up its whole text, which is why 2rad and 60fps are refused and not read as 2 and 60.
    const ComfortCase cases[] = {
        {"", defaults, {}, ""},
        {"[window]\nwidth = 800\n[controls]\n", defaults, {}, ""},
        {"[controls]\nmouse_sensitivity = 0.5\ninvert_mouse_y = yes\n"
         "stick_sensitivity = 4.25\ninvert_stick_y = true\n"
         "[window]\nvsync = off\nmax_fps = 30\n",
         {0.5f, true, {4.25f, true}, {}},
         {false, 30},
         ""},
        {"[controls]\nstick_dead_zone = 0.3\n", {1.0f, false, {}, {0.3f}}, {}, ""},
        {"[controls]\nstick_dead_zone = 0.9\n",
         defaults,
         {},
         "Window settings: stick_dead_zone = 0.9 is not a number from 0 to 0.6; using 0.18\n"},
        {"[window]\nvsync = 1\nmax_fps = 0\n", defaults, {true, 0}, ""},
        {"[controls]\nmouse_sensitivity = 0\n",
         defaults,
         {},
         "Window settings: mouse_sensitivity = 0 is not a number above 0; using 1\n"},
        {"[controls]\nmouse_sensitivity = -2\n",
         defaults,
         {},
         "Window settings: mouse_sensitivity = -2 is not a number above 0; using 1\n"},
        {"[controls]\nmouse_sensitivity = fast\ninvert_stick_y = on\n",
         {1.0f, false, {3.0f, true}, {}},
         {},
         "Window settings: mouse_sensitivity = fast is not a number above 0; using 1\n"},
        {"[controls]\nstick_sensitivity = 2rad\n",
         defaults,
         {},
         "Window settings: stick_sensitivity = 2rad is not a number of radians per second "
         "above 0; using 3\n"},
        {"[controls]\nstick_sensitivity = inf\n",
         defaults,
         {},
         "Window settings: stick_sensitivity = inf is not a number of radians per second "
         "above 0; using 3\n"},
        {"[controls]\ninvert_mouse_y = sometimes\n",
         defaults,
         {},
         "Window settings: invert_mouse_y = sometimes is not true or false; using false\n"},
        {"[controls]\ninvert_stick_y = 2\n",
         defaults,
         {},
         "Window settings: invert_stick_y = 2 is not true or false; using false\n"},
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
        // Both readers write to this one stream, so a row's message also shows that the other
        // reader stayed silent and that no key was reported twice.
        std::ostringstream messages;
        const ControlSettings controls = readControlSettings(file, messages);
        const PacingSettings pacing = readPacingSettings(file, messages);
        EXPECT_TRUE(same(controls, c.controls)) << c.ini;
        EXPECT_EQ(pacing.vsync, c.pacing.vsync) << c.ini;
        EXPECT_EQ(pacing.maxFps, c.pacing.maxFps) << c.ini;
        // Compares the whole text, so an empty message demands that nothing at all was written.
        EXPECT_EQ(messages.str(), c.message) << c.ini;
    }
}

// The upper end belongs to the range, and a value outside it falls back to the default instead of
// the nearest end: 120 gives 60, not 100. Fractions such as 72.5 are kept.
TEST(ComfortSettings, FieldOfViewFromFiftyToAHundredDegrees) {
    const struct {
        const char* ini;
        float degrees;
        const char* message;
    } cases[] = {
        {"", 60.0f, ""},
        {"[window]\nfield_of_view = 100\n", 100.0f, ""},
        {"[window]\nfield_of_view = 72.5\n", 72.5f, ""},
        {"[window]\nfield_of_view = 120\n", 60.0f,
         "Window settings: field_of_view = 120 is not a number of degrees from 50 to 100; using "
         "60\n"},
        {"[controls]\nfield_of_view = 90\n", 60.0f, ""}, // a view key, not a control's
    };
    for (const auto& c : cases) {
        std::ostringstream messages;
        EXPECT_EQ(readViewSettings(SettingsFile::fromText(c.ini), messages).fieldOfView, c.degrees)
            << c.ini;
        EXPECT_EQ(messages.str(), c.message) << c.ini;
    }
}

TEST(ComfortSettings, MouseTurnScalesAndInverts) {
    // Scaling these numbers by 0.5, 1 or 2 is exact in binary, so the vectors can be compared
    // without a tolerance.
    const glm::dvec2 motion{12.0, -4.0};
    EXPECT_EQ(mouseTurn(motion, ControlSettings{}), motion) << "the defaults change nothing";
    EXPECT_EQ(mouseTurn(motion, ControlSettings{0.5f, false, {}, {}}), glm::dvec2(6.0, -2.0));
    // Sensitivity scales both axes and the invert flips y alone: 12 * 2 = 24, and -4 * 2 * -1 = 8.
    EXPECT_EQ(mouseTurn(motion, ControlSettings{2.0f, true, {}, {}}), glm::dvec2(24.0, 8.0));
    EXPECT_EQ(mouseTurn(motion, ControlSettings{1.0f, false, {3.0f, true}, {}}), motion)
        << "the stick's invert is its own";
}

// The cap gets the time a frame ended, in seconds, and answers how long to wait before the next
// one may begin. It measures from its own beat and not from the moment the sleep really ended, so
// small overshoots do not add up.
TEST(FrameCap, FramesBeginOnABeatOfTheCap) {
    struct Step {
        double frameEnd, wait;
    };
    // At 50 frames a second a beat lasts 0.020 s. After the slow frame the new beat starts at
    // 1.100, so the next is due at 1.120, and 1.120 - 1.104 leaves 0.016.
    const Step at50[] = {
        {1.000, 0.0},   // the first frame: nothing to pace against
        {1.005, 0.015}, // the next may begin at 1.020
        {1.031, 0.009}, // the sleep overshot by 1 ms; the beat stays at 1.040
        {1.100, 0.0},   // a slow frame: no wait, a new beat from 1.100
        {1.104, 0.016},
    };
    // One cap serves all the steps, because each wait depends on the beat left by the calls before
    // it; the rows cannot be reordered or run alone.
    FrameCap cap(50);
    for (const Step& s : at50)
        EXPECT_NEAR(cap.waitAfterFrame(s.frameEnd), s.wait, 1e-9) << s.frameEnd;

    // A cap of 0 means no cap, so even frames a millisecond apart get a wait of exactly zero.
    FrameCap none(0);
    for (double t : {1.0, 1.001, 1.002})
        EXPECT_EQ(none.waitAfterFrame(t), 0.0);
}

} // namespace
} // namespace vantreval
