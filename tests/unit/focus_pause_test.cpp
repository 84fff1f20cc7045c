// Pausing for the window's focus, from the window's events to the game's
// pause: the focus back resumes only the pause its loss made. The game takes
// its records without a GL context here, so nothing is drawn.
#include "app/game/demo/demo_source.h"
#include "app/game/game.h"
#include "app/glfw_input.h"
#include "physics/camera.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vantreval {
namespace {

// The window's events as the game's source, no key held.
class WindowEvents : public FrameSource {
public:
    double now() override { return 0.0; }
    InputRecord takeInput(const GameClock&) override {
        return events.take([](int) { return false; });
    }
    InputGatherer events;
};

enum class Event { focusIn, focusOut, playerPause };

struct Step {
    Event event;
    bool pausedAfter;
};

struct FocusCase {
    const char* name;
    bool demo;
    std::vector<Step> steps;
};

void happen(Event event, InputGatherer& events) {
    switch (event) {
    case Event::focusIn:
        events.focus(true);
        break;
    case Event::focusOut:
        events.focus(false);
        break;
    case Event::playerPause: // F3; Pause and the pad's Start give the same command
        events.key(GLFW_KEY_F3, GLFW_PRESS);
        events.key(GLFW_KEY_F3, GLFW_RELEASE);
        break;
    }
}

TEST(FocusPause, TheFocusBackResumesOnlyThePauseItsLossMade) {
    using E = Event;
    const FocusCase cases[] = {
        {"focus lost, then back",
         false,
         {{E::focusIn, false}, {E::focusOut, true}, {E::focusIn, false}}},
        {"the player's pause outlives the focus",
         false,
         {{E::focusIn, false},
          {E::playerPause, true},
          {E::focusOut, true},
          {E::focusIn, true},
          {E::playerPause, false}}},
        // The pad's Start works without the focus.
        {"resumed by the player, paused again, then the focus back",
         false,
         {{E::focusIn, false},
          {E::focusOut, true},
          {E::playerPause, false},
          {E::playerPause, true},
          {E::focusIn, true}}},
        {"a window that never had the focus plays on",
         false,
         {{E::focusOut, false}, {E::focusIn, false}}},
        {"the demo never pauses for the focus",
         true,
         {{E::focusIn, false}, {E::focusOut, false}, {E::focusIn, false}}},
    };
    for (const FocusCase& c : cases) {
        WindowEvents window;
        std::ostringstream messages;
        DemoSource demo(
            window, DemoRoute{{{10.0f, 0.0f}, {10.0f, -10.0f}}, {}},
            [] { return glm::vec3(0.0f, 1.0f, 0.0f); }, messages);
        FrameSource& source = c.demo ? static_cast<FrameSource&>(demo) : window;
        Game game;
        int index = 0;
        for (const Step& step : c.steps) {
            happen(step.event, window.events);
            game.takeInput(source);
            EXPECT_EQ(game.paused(), step.pausedAfter) << c.name << ", step " << index;
            ++index;
        }
    }
}

TEST(FocusPause, ResumingOnTheFocusMakesNoTurn) {
    camera.initialise(0.0f, 0.0f);
    WindowEvents window;
    Game game;
    auto frame = [&] { game.takeInput(window); };
    window.events.focus(true);
    window.events.cursor(100.0, 100.0);
    frame();
    window.events.focus(false);
    frame();
    ASSERT_TRUE(game.paused());
    window.events.cursor(900.0, 500.0); // the cursor wanders off while away
    frame();
    window.events.focus(true);
    window.events.cursor(905.0, 502.0);
    frame();
    EXPECT_FALSE(game.paused());
    EXPECT_EQ(camera.yaw, 0.0f) << "the first motion back is no turn";
    window.events.cursor(915.0, 502.0);
    frame();
    EXPECT_FLOAT_EQ(camera.yaw, 10.0f * Camera::radiansPerPixel);
    EXPECT_EQ(camera.pitch, 0.0f);
}

} // namespace
} // namespace vantreval
