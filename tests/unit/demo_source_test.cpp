// The demo as a frame source, with a scripted player beside it: it walks the
// route through the record and hands over on the player's first press.
#include "app/game/demo/demo_source.h"
#include "app/game/demo/turn_easing.h"
#include "app/pad/pad_device.h"
#include "physics/camera.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantreval {
namespace {

constexpr float halfTurn = 3.14159265f;

class DemoSourceTest : public ::testing::Test {
protected:
    void SetUp() override { camera.yaw = 0.0f; }

    // One clock reading per record, as the game takes them.
    InputRecord take() {
        clock.sample(player.time);
        return demo.takeInput(clock);
    }

    ScriptedSource player;
    GameClock clock;
    glm::vec3 position{0.0f, 1.0f, 0.0f};
    std::ostringstream messages;
    // Two waypoints: 10 m along +x, then 10 m along -z from there.
    DemoSource demo{player, DemoRoute{{{10.0f, 0.0f}, {10.0f, -10.0f}}, {}},
                    [this] { return position; }, messages};
};

TEST_F(DemoSourceTest, WalksAndTurnsTowardsTheNextWaypointEasedOnThePlayersClock) {
    EXPECT_EQ(messages.str(), "Demo: the adventurer plays by itself; press any key, mouse "
                              "button or pad button to take over.\n");
    player.time = 42.5f;
    EXPECT_EQ(demo.now(), 42.5f);

    // Looking along -z, the first waypoint lies a quarter turn to the right:
    // the first record has no time step yet, so it neither turns nor walks
    // on, but it is in the walking pose.
    InputRecord record = take();
    EXPECT_TRUE(record.demo);
    EXPECT_TRUE(record.walking());
    EXPECT_EQ(record.turn, glm::dvec2(0.0));
    EXPECT_NEAR(record.move.y, 0.0f, 1e-6f);

    // Each later record turns a bounded part of the way on the clock's step,
    // and walks faster as the view comes round.
    float yaw = 0.0f, lastForward = -1.0f;
    for (int frame = 0; frame < 40; ++frame) {
        player.time += 0.04f;
        record = take();
        const float turn = static_cast<float>(record.turn.x) * Camera::radiansPerPixel;
        EXPECT_GE(turn, 0.0f);
        EXPECT_LE(turn, demoTurnRate * 0.04f + 1e-5f);
        EXPECT_GE(record.move.y, lastForward);
        lastForward = record.move.y;
        yaw += turn;
        camera.yaw = yaw;
    }
    EXPECT_NEAR(yaw, halfTurn / 2, 0.01f);
    EXPECT_NEAR(record.move.y, 1.0f, 1e-3f);

    // Reached it: on to the second, a quarter turn to the left.
    position = {10.0f, 1.0f, 0.1f};
    player.time += 0.04f;
    record = take();
    EXPECT_LT(record.turn.x, 0.0);
    EXPECT_EQ(demo.walk().nextWaypoint(), 1u);

    // At the end it stands still, and keeps its hands on the controls.
    position = {10.0f, 1.0f, -10.0f};
    record = take();
    EXPECT_TRUE(record.demo);
    EXPECT_FALSE(record.walking());
    EXPECT_TRUE(demo.steering());
}

TEST_F(DemoSourceTest, ThePlayersControlsAreIgnoredUntilAPress) {
    // Held keys, cursor motion, the wheel and even commands without a press
    // (a device that only adds commands) do not take over.
    player.input.move = {-1.0f, 0.0f};
    player.input.movementHeld = true;
    player.input.turn = {300.0, 40.0};
    player.input.zoom = 2.0;
    player.input.commands = {GameCommand::toggleHud};
    const InputRecord record = take();
    EXPECT_TRUE(record.demo);
    EXPECT_EQ(record.move.x, 0.0f);
    EXPECT_TRUE(record.movementHeld);
    EXPECT_EQ(record.turn.y, 0.0);
    EXPECT_EQ(record.zoom, 0.0);
    EXPECT_TRUE(record.commands.empty());
    EXPECT_TRUE(demo.steering());
}

TEST_F(DemoSourceTest, APressHandsOverWithTheRecordThatCarriesIt) {
    take();
    // Escape: the press itself reaches the game, so it quits at once.
    player.input.anyPress = true;
    player.input.commands = {GameCommand::quit};
    InputRecord record = take();
    EXPECT_FALSE(demo.steering());
    EXPECT_FALSE(record.demo);
    EXPECT_EQ(record.commands, std::vector<GameCommand>{GameCommand::quit});
    EXPECT_EQ(record.move, glm::vec2(0.0f));
    EXPECT_EQ(record.turn, glm::dvec2(0.0));

    // From now on the records are the player's alone: standing still stays still.
    for (int frame = 0; frame < 3; ++frame) {
        record = take();
        EXPECT_FALSE(record.demo);
        EXPECT_FALSE(record.walking());
        EXPECT_EQ(record.turn, glm::dvec2(0.0));
    }
    player.input.move = {1.0f, 0.0f};
    EXPECT_EQ(take().move, glm::vec2(1.0f, 0.0f));

    // One line at the start and one at the hand-over, however often it is asked.
    EXPECT_EQ(messages.str(), "Demo: the adventurer plays by itself; press any key, mouse "
                              "button or pad button to take over.\n"
                              "Demo over: the player has taken over.\n");
}

// The route ends on the goal's centre, which the adventurer cannot reach: once
// the game is won the demo stops walking there and waits for the end.
TEST(DemoSourceWon, StandsStillAfterTheWinAndAPressStillHandsOver) {
    camera.yaw = 0.0f;
    ScriptedSource player;
    std::ostringstream messages;
    bool won = false;
    DemoSource demo{player, DemoRoute{{{10.0f, 0.0f}}, {}}, [] { return glm::vec3(0.0f); },
                    messages, [&won] { return won; }};
    GameClock clock;
    auto take = [&] {
        clock.sample(player.time);
        return demo.takeInput(clock);
    };
    player.time = 1.0f;
    take();
    player.time += 0.04f;
    EXPECT_TRUE(take().walking());

    won = true;
    for (int frame = 0; frame < 3; ++frame) {
        player.time += 0.04f;
        const InputRecord record = take();
        EXPECT_TRUE(record.demo);
        EXPECT_FALSE(record.walking());
        EXPECT_EQ(record.move, glm::vec2(0.0f));
        EXPECT_EQ(record.turn, glm::dvec2(0.0));
    }
    EXPECT_TRUE(demo.steering());
    player.input.anyPress = true;
    EXPECT_FALSE(take().demo);
    EXPECT_FALSE(demo.steering());
}

// The player's records with the pad's part added, as the window's source adds it.
class KeysAndPad : public FrameSource {
public:
    double now() override { return keys.now(); }
    InputRecord takeInput(const GameClock& clock) override {
        InputRecord record = keys.takeInput(clock);
        pad.addTo(record, clock);
        return record;
    }

    ScriptedSource keys;
    std::optional<PadState> reading = PadState{};
    PadDevice pad{[this] { return reading; }, StickTurn{}};
};

TEST(DemoSourceAndPad, APadButtonHandsOverAndStickNoiseDoesNot) {
    camera.yaw = 0.0f;
    KeysAndPad player;
    std::ostringstream messages;
    DemoSource demo{player, DemoRoute{{{10.0f, 0.0f}, {10.0f, -10.0f}}, {}},
                    [] { return glm::vec3(0.0f, 1.0f, 0.0f); }, messages};
    GameClock clock;
    auto take = [&] {
        clock.sample(player.now());
        return demo.takeInput(clock);
    };

    // A resting pad drifts: sticks under the dead zone, triggers barely touched.
    PadState drifting;
    drifting.setAxis(PadAxis::leftX, 0.12f);
    drifting.setAxis(PadAxis::leftY, -0.1f);
    drifting.setAxis(PadAxis::rightX, -0.15f);
    drifting.setAxis(PadAxis::leftTrigger, -0.8f);
    for (int frame = 0; frame < 5; ++frame) {
        player.reading = drifting;
        EXPECT_TRUE(take().demo) << "frame " << frame;
    }
    EXPECT_TRUE(demo.steering());

    // B does nothing in play, yet it takes over like any key.
    player.reading->setButton(PadButton::b, true);
    const InputRecord record = take();
    EXPECT_FALSE(demo.steering());
    EXPECT_FALSE(record.demo);
    EXPECT_EQ(record.move, glm::vec2(0.0f));
    EXPECT_NE(messages.str().find("Demo over: the player has taken over."), std::string::npos);
}

} // namespace
} // namespace vantreval
