// "Keep this?" on a real window: a display mode that is not kept goes back by
// itself when the countdown ends, to the size and place it had, and only a
// kept mode reaches the player's file.
#include "app/options_shell.h"
#include "app/window_mode.h"
#include "support/gl_context.h"
#include "support/temp_tree.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace vantreval {
namespace {

// Window systems may apply a move or resize some time after the call, so this polls `done` while
// pumping events. Each wait ends after at most 10 ms, so 100 tries give up within about a second.
// The last call decides the result, so a change that arrives during the final wait still counts.
bool settle(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i)
        glfwWaitEventsTimeout(0.01);
    return done();
}

struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Placement&) const = default;
};

Placement placement(GLFWwindow* window) {
    Placement p;
    glfwGetWindowPos(window, &p.x, &p.y);
    glfwGetWindowSize(window, &p.width, &p.height);
    return p;
}

TEST(DisplayRevert, AModeNotKeptGoesBackToItsSizeAndPlaceAndIsNotSaved) {
    testing::GlContext context(320, 180);
    ASSERT_TRUE(context.ok());
    GLFWwindow* window = context.window();
    glfwSetWindowPos(window, 150, 90);
    glfwShowWindow(window);
    const Placement before{150, 90, 320, 180};
    // Every revert below is compared with this placement, so the test stops here if the window
    // never reaches it.
    ASSERT_TRUE(settle([&] { return placement(window) == before; }));

    const testing::TempTree config;
    const std::filesystem::path file = config.path() / "window.ini";
    std::ostringstream messages;
    OptionsShell shell(config.path(), messages);
    OptionValues current;
    current.display.width = 320;
    current.display.height = 180;
    shell.load(current, {1920, 1080});
    WindowMode mode;
    const OptionsTargets targets{window, nullptr, nullptr, nullptr, nullptr, &mode, {}};

    const struct {
        const char* name;
        std::function<void(OptionValues&)> change;
        // Expected while the countdown runs. The full-screen row holds only on a display of 1920 x
        // 1080 with its corner at 0, 0.
        Placement during;
    } cases[] = {
        {"a larger window", [](OptionValues& v) { v.display.width = 640; v.display.height = 360; },
         {150, 90, 640, 360}},
        {"full screen", [](OptionValues& v) { v.display.fullscreen = true; }, {0, 0, 1920, 1080}},
    };
    // Seconds on a made-up clock passed to the shell, so the countdown takes no real time.
    float now = 100.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OptionValues wanted = shell.view().current;
        c.change(wanted);
        OptionsRequest request;
        request.apply = wanted;
        shell.handle(request, now, targets);
        EXPECT_EQ(shell.view().keepSecondsLeft, 15);
        EXPECT_TRUE(settle([&] { return placement(window) == c.during; }));
        // Half a second remains of the 15, and it shows as 1: part seconds round up, so 0 appears
        // only once the countdown is over.
        shell.update(now + 14.5f, targets);
        EXPECT_EQ(shell.view().keepSecondsLeft, 1);
        EXPECT_TRUE(placement(window) == c.during) << "still asking";

        shell.update(now + 15.0f, targets);
        EXPECT_EQ(shell.view().keepSecondsLeft, 0);
        EXPECT_FALSE(mode.fullscreen(window));
        EXPECT_TRUE(settle([&] { return placement(window) == before; }))
            << placement(window).x << ", " << placement(window).y << " "
            << placement(window).width << " x " << placement(window).height;
        EXPECT_EQ(shell.view().current, current);
        EXPECT_FALSE(std::filesystem::exists(file)) << "a mode not kept is not saved";
        // Moves past this case's 15 seconds, so each countdown starts afresh.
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
    shell.handle(keep, now + 3.0f, targets);
    // The mode was applied at 300 and kept at 303. By 330 the countdown would have ended at 315,
    // so a keep that failed to stop it would show as a revert.
    shell.update(now + 30.0f, targets);
    EXPECT_TRUE(settle([&] { return placement(window) == Placement{150, 90, 640, 360}; }));
    // Compares the whole file, so an extra key fails too.
    EXPECT_EQ(testing::readFile(file), "[window]\nwidth = 640\nheight = 360\n");
    EXPECT_EQ(messages.str(), "");
}

} // namespace
} // namespace vantreval
