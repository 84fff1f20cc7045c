// "Keep this?" on a real window: a display mode that is not kept goes back by
// itself when the countdown ends, to the size and place it had, and only a
// kept mode reaches the player's file.
#include "app/options_shell.h"
#include "app/window_mode.h"
#include "support/shown_window.h"
#include "support/temp_tree.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace vantreval {
namespace {

using testing::Placement;
using testing::placement;
using testing::settle;

TEST(DisplayRevert, AModeNotKeptGoesBackToItsSizeAndPlaceAndIsNotSaved) {
    const testing::ShownWindow shown;
    ASSERT_TRUE(shown.shown());
    GLFWwindow* window = shown.window();
    const Placement before = testing::ShownWindow::shownPlace;

    const testing::TempTree config;
    const std::filesystem::path file = config.path() / "window.ini";
    std::ostringstream messages;
    OptionsShell shell(config.path(), messages);
    OptionValues current;
    current.display.width = 320;
    current.display.height = 180;
    shell.load(current, {1920, 1080});
    WindowMode mode;
    // Only the window and its mode are given; the other targets stay null, so the requests in this
    // test may change display values alone.
    const OptionsTargets targets{window, nullptr, nullptr, nullptr, nullptr, &mode, {}};

    const struct {
        const char* name;
        std::function<void(OptionValues&)> change;
        Placement during;
    } cases[] = {
        {"a larger window",
         [](OptionValues& v) {
             v.display.width = 640;
             v.display.height = 360;
         },
         {150, 90, 640, 360}},
        {"full screen", [](OptionValues& v) { v.display.fullscreen = true; }, {0, 0, 1920, 1080}},
    };
    // The test passes the time in by hand, so the 15 seconds of the countdown go by without
    // waiting.
    double now = 100.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from what the shell holds now, so the second case also relies on the first having
        // been undone completely.
        OptionValues wanted = shell.view().current;
        c.change(wanted);
        OptionsRequest request;
        request.apply = wanted;
        shell.handle(request, now, targets);
        EXPECT_EQ(shell.view().keepSecondsLeft, 15);
        EXPECT_TRUE(settle([&] { return placement(window) == c.during; }));
        // Half a second is left here and the view must still show 1: a part of a second counts as
        // a whole one, and 0 means the question is over.
        shell.update(now + 14.5f, targets);
        EXPECT_EQ(shell.view().keepSecondsLeft, 1);
        EXPECT_TRUE(placement(window) == c.during) << "still asking";

        // The limit itself already counts as run out: asked at 100, the mode goes back at 115
        // exactly.
        shell.update(now + 15.0f, targets);
        EXPECT_EQ(shell.view().keepSecondsLeft, 0);
        EXPECT_FALSE(mode.fullscreen(window));
        EXPECT_TRUE(settle([&] { return placement(window) == before; }))
            << placement(window).x << ", " << placement(window).y << " " << placement(window).width
            << " x " << placement(window).height;
        EXPECT_EQ(shell.view().current, current);
        EXPECT_FALSE(std::filesystem::exists(file)) << "a mode not kept is not saved";
        // The next request comes at 200, well after the last update at 115, so the countdowns
        // cannot overlap.
        now += 100.0f;
    }

    // Kept, it stays and is saved.
    OptionValues wanted = current;
    wanted.display.width = 640;
    wanted.display.height = 360;
    OptionsRequest request;
    request.apply = wanted;
    shell.handle(request, now, targets);
    OptionsRequest keep;
    keep.keepDisplay = true;
    // Keeping is a second request, sent 3 seconds into the countdown. After two cases the clock
    // stands at 300, so an unkept mode would go back at 315; the update at 330 shows that keeping
    // ended the countdown.
    shell.handle(keep, now + 3.0f, targets);
    shell.update(now + 30.0f, targets);
    EXPECT_TRUE(settle([&] { return placement(window) == Placement{150, 90, 640, 360}; }));
    // The whole text is compared, so a value that was not changed, such as full screen, must not
    // appear in the file.
    EXPECT_EQ(testing::readFile(file), "[window]\nwidth = 640\nheight = 360\n");
    // The shell has held this stream since it was made, so a complaint from any step above fails
    // here, including the load without a settings file.
    EXPECT_EQ(messages.str(), "");
}

} // namespace
} // namespace vantreval
