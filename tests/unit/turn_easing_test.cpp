// The demo's eased turn: bounded by its rate, slowing into the end, never past
// the heading it aims at, and walking only when roughly facing it.
#include "app/game/demo/turn_easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantreval {
namespace {

constexpr float quarterTurn = 1.5707963f;

TEST(TurnEasing, TableOfTurns) {
    struct Case {
        float wanted, step, turn, forward;
    };
    const Case cases[] = {
        {0.0f, 0.04f, 0.0f, 1.0f},                          // straight on: full speed
        {quarterTurn, 0.0f, 0.0f, 0.0f},                    // no time step: no turn
        {quarterTurn, 0.04f, demoTurnRate * 0.04f, 0.0f},   // far off: at the rate, standing
        {-quarterTurn, 0.04f, -demoTurnRate * 0.04f, 0.0f}, // the same to the left
        {0.1f, 0.04f, 0.1f * demoTurnGain * 0.04f, -1.0f},  // near: a share of the rest
        {0.01f, 1.0f, 0.01f * demoTurnGain * demoStepLimit,
         1.0f}, // a long step counts as the limit
        {2.0f * quarterTurn, 5.0f, demoTurnRate * demoStepLimit, 0.0f}, // steps are capped
    };
    for (const Case& c : cases) {
        const EasedTurn eased = easeTurn(c.wanted, c.step);
        EXPECT_NEAR(eased.turn, c.turn, 1e-5f) << c.wanted << " in " << c.step;
        if (c.forward >= 0.0f) {
            EXPECT_NEAR(eased.forward, c.forward, 1e-3f) << c.wanted;
        }
        EXPECT_GE(eased.forward, 0.0f);
        EXPECT_LE(eased.forward, 1.0f);
    }
}

TEST(TurnEasing, ConvergesWithoutOvershootAndSpeedsUpAsItComesRound) {
    for (const float start : {quarterTurn, -2.5f, 0.3f}) {
        float left = start, lastForward = -1.0f;
        for (int frame = 0; frame < 200; ++frame) {
            const EasedTurn eased = easeTurn(left, 1.0f / 30.0f);
            const float after = left - eased.turn;
            EXPECT_GE(after * start, 0.0f) << "overshot from " << start;
            EXPECT_LE(std::abs(after), std::abs(left));
            EXPECT_GE(eased.forward, lastForward - 1e-6f);
            lastForward = eased.forward;
            left = after;
        }
        EXPECT_NEAR(left, 0.0f, 1e-3f) << start;
        EXPECT_NEAR(lastForward, 1.0f, 1e-3f) << start;
    }
}

} // namespace
} // namespace vantreval
