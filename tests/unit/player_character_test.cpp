#include "physics/player_character.h"
#include "physics_test_level.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantreval {
namespace {

using testing::frame;
using testing::TestLevel;

const glm::vec3 lookingAlongMinusZ = glm::normalize(glm::vec3(0, -0.3f, -1));

// A player standing on a large floor, stepped frame by frame as the game does.
class PlayerOnFloor : public ::testing::Test {
protected:
    PlayerOnFloor() {
        level.floor();
        player.controller = &level.controllerAt({0, 1.5, 0});
        run({}, 10);
    }

    void run(MovementKeys keys, int frames, bool boost = false,
             glm::vec3 view = lookingAlongMinusZ) {
        for (int i = 0; i < frames; ++i) {
            player.update(keys, frame, view, boost);
            level.scene.simulate(frame);
            level.scene.fetchResults(true);
        }
    }

    TestLevel level;
    PlayerCharacter player{Model(), nullptr};
};

MovementKeys keys(bool w, bool a, bool s, bool d, bool space = false) {
    MovementKeys k;
    k.forward = w;
    k.left = a;
    k.back = s;
    k.right = d;
    k.jump = space;
    return k;
}

TEST_F(PlayerOnFloor, StandsOnTheGroundAtStart) {
    EXPECT_FALSE(player.airborne);
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_NEAR(player.position().y, 1.5f, 0.02f);
}

TEST_F(PlayerOnFloor, WalksRelativeToTheView) {
    struct Case {
        MovementKeys keys;
        bool boost;
        glm::vec3 view;
        glm::vec3 expected;
    };
    const float diagonal = 2.5f; // per axis: sqrt(2) x 2.5 along the diagonal
    const glm::vec3 alongX = glm::normalize(glm::vec3(1, 0.5f, 0));
    for (const Case& c : {
             Case{keys(true, false, false, false), false, lookingAlongMinusZ, {0, 0, -2.5f}},
             Case{keys(true, false, false, false), true, lookingAlongMinusZ, {0, 0, -7.5f}},
             Case{keys(false, false, false, true), false, lookingAlongMinusZ, {2.5f, 0, 0}},
             Case{keys(false, true, false, false), false, lookingAlongMinusZ, {-2.5f, 0, 0}},
             Case{keys(false, false, true, false), false, lookingAlongMinusZ, {0, 0, 2.5f}},
             Case{keys(true, false, true, false), false, lookingAlongMinusZ, {0, 0, 0}},
             Case{keys(true, false, false, true),
                  false,
                  lookingAlongMinusZ,
                  {diagonal, 0, -diagonal}},
             Case{keys(true, false, false, false), false, alongX, {2.5f, 0, 0}},
         }) {
        glm::vec3 start = player.position();
        run(c.keys, 60, c.boost, c.view);
        glm::vec3 moved = player.position() - start;
        EXPECT_NEAR(moved.x, c.expected.x, 2e-3f);
        EXPECT_NEAR(moved.y, 0.0f, 2e-3f);
        EXPECT_NEAR(moved.z, c.expected.z, 2e-3f);
        EXPECT_FALSE(player.airborne);
    }
}

TEST_F(PlayerOnFloor, FirstFrameWithNoTimeDoesNothing) {
    player.velocity.y = -3.0f;
    player.airborne = true;
    glm::vec3 start = player.position();
    player.update(keys(true, false, false, true), 0.0f, lookingAlongMinusZ, false);
    EXPECT_EQ(player.position(), start);
    EXPECT_EQ(player.velocity.y, 0.0f); // the zero move still finds the ground
}

TEST_F(PlayerOnFloor, JumpRisesAboutOnePointTwoSevenAndLands) {
    const float ground = player.position().y;
    run(keys(false, false, false, false, true), 1);
    EXPECT_TRUE(player.airborne);
    EXPECT_NEAR(player.velocity.y, 5.0f - 9.81f * frame, 1e-5f);
    float apex = ground;
    int frames = 1;
    while (player.airborne && frames < 200) {
        run({}, 1);
        apex = std::max(apex, player.position().y);
        ++frames;
    }
    EXPECT_NEAR(apex - ground, 5.0f * 5.0f / (2 * 9.81f), 0.05f);
    EXPECT_NEAR(frames * frame, 2 * 5.0f / 9.81f, 3 * frame);
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_NEAR(player.position().y, ground, 0.01f);
}

TEST_F(PlayerOnFloor, HeldSpaceJumpsAgainOnLandingButNotInTheAir) {
    int takeOffs = 0;
    bool wasAirborne = false;
    for (int i = 0; i < 150; ++i) {
        run(keys(false, false, false, false, true), 1);
        // Outside boost mode the speed is never set back to 5 in the air.
        if (wasAirborne && player.airborne) {
            EXPECT_LT(player.velocity.y, 5.0f - 9.81f * frame);
        }
        if (!wasAirborne && player.airborne) ++takeOffs;
        wasAirborne = player.airborne;
    }
    EXPECT_EQ(takeOffs, 3); // each jump lasts about 1.02 s
}

TEST_F(PlayerOnFloor, BoostModeJumpsInTheAirAndKeepsRising) {
    float previous = player.position().y;
    for (int i = 0; i < 60; ++i) {
        run(keys(false, false, false, false, true), 1, true);
        EXPECT_NEAR(player.velocity.y, 5.0f - 9.81f * frame, 1e-5f);
        EXPECT_GT(player.position().y, previous);
        previous = player.position().y;
    }
    EXPECT_NEAR(previous - 1.5f, 60 * frame * (5.0f - 9.81f * frame), 0.05f);
}

TEST(PlayerCharacter, ComesBackToTheStartAfterFallingWithItsFallSpeed) {
    TestLevel level;
    level.box({-2, -1, -2}, {2, 0, 2});
    PlayerCharacter player(Model(), &level.controllerAt({0, 1.5, 0}));
    int frames = 0;
    bool respawned = false;
    while (!respawned && frames < 600) {
        float speedBefore = player.velocity.y;
        player.update(keys(false, false, false, true), frame, {0, 0, -1}, false);
        level.scene.simulate(frame);
        level.scene.fetchResults(true);
        ++frames;
        if (glm::length(glm::vec2(player.position().x - 5, player.position().z - 5)) < 0.1f) {
            respawned = true;
            float fallSpeed = speedBefore - 9.81f * frame;
            EXPECT_LT(fallSpeed, -9.0f);
            EXPECT_FLOAT_EQ(player.velocity.y, fallSpeed); // kept through the reset
            EXPECT_NEAR(player.position().y, 2.0f + fallSpeed * frame, 1e-4f);
            EXPECT_TRUE(player.airborne);
        }
    }
    EXPECT_TRUE(respawned);
}

TEST(PlayerCharacter, ModelMatrixStandsTheModelAtTheFeetFacingTheView) {
    TestLevel level;
    PlayerCharacter player(Model(), &level.controllerAt({5, 2, 5}));
    player.updateModelMatrix({1, -0.4f, 0});
    // Model +Z turns to the view's horizontal direction, +Y stays up, scale 0.01.
    glm::vec4 origin = player.modelMatrix * glm::vec4(0, 0, 0, 1);
    glm::vec4 front = player.modelMatrix * glm::vec4(0, 0, 100, 1);
    glm::vec4 top = player.modelMatrix * glm::vec4(0, 100, 0, 1);
    glm::vec4 side = player.modelMatrix * glm::vec4(100, 0, 0, 1);
    EXPECT_NEAR(glm::length(glm::vec3(origin) - glm::vec3(5, 0.5f, 5)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec3(front - origin) - glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec3(top - origin) - glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec3(side - origin) - glm::vec3(0, 0, -1)), 0.0f, 1e-6f);
}

} // namespace
} // namespace vantreval
