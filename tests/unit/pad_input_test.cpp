// The pad's rules without a device: the stick's dead zone, the triggers'
// resting value, and what a sequence of readings adds to the frames' input.
#include "app/game/game_globals.h"
#include "run/input_record.h"
#include "app/pad/pad_device.h"
#include "app/pad/pad_reader.h"
#include "app/pad/stick_response.h"
#include "physics/camera.h"
#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace vantreval {
namespace {

struct DeadZoneCase {
    const char* what;
    glm::vec2 stick;
    glm::vec2 expected;
};

// Default zone: inner 0.18, outer 0.95, so the scaled length is (r - 0.18) / 0.77.
const DeadZoneCase deadZoneCases[] = {
    {"centred", {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"noise along x", {0.17f, 0.0f}, {0.0f, 0.0f}},
    {"noise on a diagonal", {-0.12f, 0.12f}, {0.0f, 0.0f}}, // length 0.17
    {"on the inner edge", {0.0f, 0.18f}, {0.0f, 0.0f}},
    {"just past the inner edge", {0.0f, -0.2f}, {0.0f, -0.02f / 0.77f}},
    {"half way", {0.565f, 0.0f}, {0.5f, 0.0f}},
    {"diagonal keeps its direction", {0.4f, -0.3f}, {0.32f / 0.77f * 0.8f, -0.32f / 0.77f * 0.6f}},
    {"at the outer edge", {-0.95f, 0.0f}, {-1.0f, 0.0f}},
    {"a square gate's corner is clamped", {1.0f, 1.0f}, {0.70710678f, 0.70710678f}},
    {"beyond the range", {0.0f, 1.3f}, {0.0f, 1.0f}},
    {"a broken reading", {std::numeric_limits<float>::quiet_NaN(), 0.5f}, {0.0f, 0.0f}},
};

TEST(PadDeadZone, Table) {
    for (const DeadZoneCase& c : deadZoneCases) {
        const glm::vec2 out = applyDeadZone(c.stick);
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.what;
    }
}

TEST(PadDeadZone, GrowsWithoutAJumpFromTheInnerEdgeToFull) {
    // Along a direction that is not an axis, in small steps: the output never
    // shrinks, never jumps, starts at 0 and ends at exactly 1.
    const glm::vec2 direction = glm::normalize(glm::vec2(-0.3f, 0.8f));
    float previous = 0.0f;
    for (int i = 0; i <= 1200; ++i) {
        const float r = static_cast<float>(i) * 0.001f;
        const float length = glm::length(applyDeadZone(direction * r));
        ASSERT_GE(length, previous - 1e-6f) << "at " << r; // rounding at full length
        ASSERT_LE(length - previous, 0.0015f) << "jump at " << r;
        previous = length;
    }
    EXPECT_FLOAT_EQ(previous, 1.0f);
}

TEST(PadTriggers, RestIsZeroAndFullPullIsOne) {
    const struct {
        float raw, pull;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.5f},  {1.0f, 1.0f},
                 {-1.3f, 0.0f}, {1.02f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(triggerPull(c.raw), c.pull) << c.raw;
}

// Feeds readings frame by frame at a fixed step.
bool asks(const PadContribution& pad, GameCommand command) {
    return std::find(pad.commands.begin(), pad.commands.end(), command) != pad.commands.end();
}

class PadFrames : public ::testing::Test {
protected:
    static constexpr float scaleStep = 0.02f;

    PadContribution frame(const std::optional<PadState>& state) {
        return reader.read(state, scaleStep, turn);
    }
    static PadState with(PadButton button) {
        PadState s;
        s.setButton(button, true);
        return s;
    }
    static void expectNothing(const PadContribution& c, const char* when) {
        EXPECT_EQ(c.move, glm::vec2(0.0f)) << when;
        EXPECT_FALSE(c.movementHeld) << when;
        EXPECT_FALSE(c.jump) << when;
        EXPECT_EQ(c.turn, glm::dvec2(0.0)) << when;
        EXPECT_EQ(c.zoom, 0.0) << when;
        EXPECT_TRUE(c.commands.empty()) << when;
        EXPECT_FALSE(c.anyPress) << when;
    }

    PadReader reader;
    StickTurn turn;
};

TEST_F(PadFrames, APadAtRestAddsNothing) {
    PadState rest; // triggers at their resting -1
    PadState untouchedTriggers;
    untouchedTriggers.setAxis(PadAxis::leftTrigger, 0.0f); // some drivers before the first pull
    untouchedTriggers.setAxis(PadAxis::rightTrigger, 0.0f);
    PadState noisy;
    noisy.setAxis(PadAxis::leftX, 0.1f);
    noisy.setAxis(PadAxis::rightY, -0.15f);
    for (int i = 0; i < 3; ++i) {
        expectNothing(frame(rest), "rest");
        expectNothing(frame(untouchedTriggers), "triggers at 0");
        expectNothing(frame(noisy), "stick noise");
    }
}

TEST_F(PadFrames, SticksWalkAndTurnRelativeToTheCamera) {
    PadState s;
    s.setAxis(PadAxis::leftY, -1.0f); // pushed up
    s.setAxis(PadAxis::leftX, 0.0f);
    PadContribution c = frame(s);
    EXPECT_NEAR(c.move.x, 0.0f, 1e-6f);
    EXPECT_NEAR(c.move.y, 1.0f, 1e-6f); // forward
    EXPECT_TRUE(c.movementHeld);

    s = PadState{};
    s.setAxis(PadAxis::leftX, 0.95f);
    s.setAxis(PadAxis::rightX, 1.0f); // full right
    s.setAxis(PadAxis::rightY, 1.0f); // and down: clamped to length 1 on the diagonal
    c = frame(s);
    EXPECT_NEAR(c.move.x, 1.0f, 1e-6f);
    EXPECT_NEAR(c.move.y, 0.0f, 1e-6f);
    // 3 rad/s for 0.02 s is 0.06 rad, i.e. 12 pixels of cursor motion at full tilt.
    const double full = 3.0 * scaleStep / Camera::radiansPerPixel;
    EXPECT_NEAR(c.turn.x, full * std::sqrt(0.5), 1e-4);
    EXPECT_NEAR(c.turn.y, full * std::sqrt(0.5), 1e-4); // down looks down, as the mouse does

    turn.radiansPerSecond = 1.5f;
    turn.invertY = true;
    c = frame(s);
    EXPECT_NEAR(c.turn.x, full / 2 * std::sqrt(0.5), 1e-4);
    EXPECT_NEAR(c.turn.y, -full / 2 * std::sqrt(0.5), 1e-4);

    EXPECT_EQ(reader.read(s, 0.0f, turn).turn, glm::dvec2(0.0)) << "a frame of no time turns";
}

TEST_F(PadFrames, EachPressFiresOnceAndJumpIsHeld) {
    struct Press {
        PadButton button;
        double zoom;
        bool pause, showControls;
    };
    const Press presses[] = {{PadButton::rightShoulder, 1.0, false, false},
                             {PadButton::leftShoulder, -1.0, false, false},
                             {PadButton::start, 0.0, true, false},
                             {PadButton::back, 0.0, false, true}};
    frame(PadState{});
    for (const Press& p : presses) {
        for (int round = 0; round < 2; ++round) {
            const PadContribution first = frame(with(p.button));
            EXPECT_EQ(first.zoom, p.zoom);
            EXPECT_EQ(asks(first, GameCommand::togglePause), p.pause);
            EXPECT_EQ(asks(first, GameCommand::showControls), p.showControls);
            EXPECT_TRUE(first.anyPress);
            for (int held = 0; held < 3; ++held)
                expectNothing(frame(with(p.button)), "held down");
            expectNothing(frame(PadState{}), "let go");
        }
    }

    // The triggers zoom like the shoulders, once per pull.
    PadState pulled;
    pulled.setAxis(PadAxis::rightTrigger, 0.9f);
    EXPECT_TRUE(frame(pulled).anyPress);
    const PadContribution stillPulled = frame(pulled);
    EXPECT_EQ(stillPulled.zoom, 0.0);
    EXPECT_FALSE(stillPulled.anyPress);
    frame(PadState{});
    EXPECT_EQ(frame(pulled).zoom, 1.0);
    pulled.setAxis(PadAxis::rightTrigger, -1.0f);
    pulled.setAxis(PadAxis::leftTrigger, 1.0f);
    EXPECT_EQ(frame(pulled).zoom, -1.0);

    // A button without a use of its own is still a press.
    EXPECT_TRUE(frame(with(PadButton::b)).anyPress);
    frame(PadState{});
    EXPECT_TRUE(frame(with(PadButton::a)).anyPress);
    for (int held = 0; held < 3; ++held)
        EXPECT_TRUE(frame(with(PadButton::a)).jump) << "frame " << held;
    EXPECT_FALSE(frame(PadState{}).jump);
}

TEST_F(PadFrames, DisconnectMidPressReleasesEverything) {
    PadState busy;
    busy.setAxis(PadAxis::leftY, -1.0f);
    busy.setAxis(PadAxis::rightX, 1.0f);
    busy.setButton(PadButton::a, true);
    frame(PadState{});
    const PadContribution before = frame(busy);
    ASSERT_TRUE(before.movementHeld && before.jump);

    for (int i = 0; i < 2; ++i)
        expectNothing(frame(std::nullopt), "disconnected");

    // Back with A and Start still reported down (a stale or still-held
    // reading): no jump, no pause until they have been let go.
    PadState back = busy;
    back.setButton(PadButton::start, true);
    const PadContribution reconnected = frame(back);
    EXPECT_FALSE(reconnected.jump);
    EXPECT_FALSE(asks(reconnected, GameCommand::togglePause));
    EXPECT_FALSE(reconnected.anyPress) << "a button held over the gap is no press";
    EXPECT_TRUE(reconnected.movementHeld) << "the sticks' position is current";
    EXPECT_FALSE(asks(frame(back), GameCommand::togglePause));
    frame(PadState{});
    EXPECT_TRUE(asks(frame(back), GameCommand::togglePause));
    EXPECT_TRUE(frame(back).jump);
}

TEST_F(PadFrames, AButtonHeldWhenThePadFirstAppearsWaitsForItsRelease) {
    const PadContribution first = frame(with(PadButton::start));
    EXPECT_FALSE(asks(first, GameCommand::togglePause));
    frame(PadState{});
    EXPECT_TRUE(asks(frame(with(PadButton::start)), GameCommand::togglePause));
}

TEST(PadDevice, AddsToTheKeyboardsRecordAndSetsTheWalkPose) {
    PadState state;
    state.setAxis(PadAxis::leftX, -0.6f); // full push, left and forward,
    state.setAxis(PadAxis::leftY, -0.8f); // on top of W and D
    state.setAxis(PadAxis::rightX, 0.95f);
    state.setButton(PadButton::a, false);
    std::optional<PadState> reading = PadState{};
    const StickTurn turn;
    PadDevice pad([&] { return reading; }, turn);
    GameClock clock;
    clock.sample(0.0);
    clock.sample(0.05); // the last frame took 0.05 s

    InputRecord first; // arms the pad's buttons
    pad.addTo(first, clock);

    reading = state;
    reading->setButton(PadButton::start, true);
    reading->setButton(PadButton::back, true);
    reading->setButton(PadButton::rightShoulder, true);
    InputRecord keys;
    keys.move = {1.0f, 1.0f}; // W and D
    keys.movementHeld = true;
    keys.turn = {5.0, -2.0};
    keys.zoom = 1.0;
    keys.commands = {GameCommand::toggleHud};
    pad.addTo(keys, clock);
    EXPECT_NEAR(keys.move.x, 0.4f, 1e-5f);
    EXPECT_EQ(keys.move.y, 1.0f) << "forward stays at most a key's worth";
    EXPECT_TRUE(keys.movementHeld);
    EXPECT_NEAR(keys.turn.x, 5.0 + 3.0 * 0.05 / Camera::radiansPerPixel, 1e-3);
    EXPECT_EQ(keys.turn.y, -2.0);
    EXPECT_EQ(keys.zoom, 2.0);
    EXPECT_EQ(keys.commands,
              (std::vector<GameCommand>{GameCommand::toggleHud, GameCommand::togglePause,
                                        GameCommand::showControls}));

    // The stick alone walks: the walk pose follows through the record.
    reading = PadState{};
    reading->setAxis(PadAxis::leftY, 0.5f);
    InputRecord stickOnly;
    pad.addTo(stickOnly, clock);
    RunToggles run;
    Camera runCamera;
    applyInputRecord(stickOnly, run, runCamera);
    EXPECT_TRUE(run.isWalking);
    EXPECT_FALSE(run.isIdle);

    // Unplugged: the next record is the keyboard's alone, and the pose idles.
    reading.reset();
    InputRecord unplugged;
    pad.addTo(unplugged, clock);
    applyInputRecord(unplugged, run, runCamera);
    EXPECT_FALSE(run.isWalking);
    EXPECT_TRUE(run.isIdle);
    EXPECT_TRUE(unplugged.commands.empty());
}

// The controls panel follows the pad through this: told once at the first
// reading, then only when a pad comes or goes.
TEST(PadDevice, ToldWhetherAPadIsConnectedWhenThatChanges) {
    std::optional<PadState> reading;
    PadDevice pad([&] { return reading; }, StickTurn{});
    std::vector<bool> told;
    pad.onPresenceChange([&](bool connected) { told.push_back(connected); });

    const struct {
        bool connected;
        std::vector<bool> expected;
    } frames[] = {
        {false, {false}},
        {false, {false}},
        {true, {false, true}},
        {true, {false, true}},         // plugged in while the game runs
        {false, {false, true, false}}, // and pulled out again
        {true, {false, true, false, true}},
    };
    int index = 0;
    for (const auto& f : frames) {
        reading = f.connected ? std::optional<PadState>(PadState{}) : std::nullopt;
        InputRecord record;
        pad.addTo(record, GameClock{});
        EXPECT_EQ(told, f.expected) << "frame " << index++;
    }
}

} // namespace
} // namespace vantreval
