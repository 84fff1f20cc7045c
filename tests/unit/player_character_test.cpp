/*
 * Checks walking, jumping, falling and respawning by stepping a player through small levels and
 * comparing the outcome with figures from plain mechanics. Each frame updates the player first,
 * then simulates the scene and fetches its results. The PlayerOnFloor fixture supplies a player
 * already settled on a large floor, while tests that need other surroundings build their own
 * TestLevel. The player only points to a controller obtained from the level's scene, so the level
 * has to outlive it.
 */
#include "physics/player_character.h"
#include "fixtures/physics_test_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vantreval {
namespace {

using testing::frame;
using testing::jumpHeight;
using testing::play;
using testing::TestLevel;

// Tilted downwards on purpose: the walking test expects full horizontal speed, so the pitch must
// not slow the player.
const glm::vec3 lookingAlongMinusZ = glm::normalize(glm::vec3(0, -0.3f, -1));

// A player standing on a large floor, stepped frame by frame as the game does.
class PlayerOnFloor : public ::testing::Test {
protected:
    // The floor has to be there before the settling frames; ten frames without keys let the player
    // find the ground, so every test starts with airborne false.
    PlayerOnFloor() {
        level.floor();
        player.controller = &level.controllerAt({0, 1.5, 0});
        run({}, 10);
    }

    void run(PlayerControls keys, int frames, bool boost = false,
             glm::vec3 view = lookingAlongMinusZ) {
        for (int i = 0; i < frames; ++i) {
            player.update(keys, frame, view, boost);
            level.scene.simulate(frame);
            level.scene.fetchResults(true);
        }
    }

    // Declared before the player, and so destroyed after it, which keeps the player's controller
    // pointer valid for its whole life.
    TestLevel level;
    PlayerCharacter player{nullptr};
};

PlayerControls keys(bool w, bool a, bool s, bool d, bool space = false) {
    return testing::keyControls(w, a, s, d, space);
}

TEST_F(PlayerOnFloor, StandsOnTheGroundAtStart) {
    EXPECT_FALSE(player.airborne);
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_NEAR(player.position().y, 1.5f, 0.02f);
}

TEST_F(PlayerOnFloor, WalksRelativeToTheView) {
    struct Case {
        PlayerControls keys;
        bool boost;
        glm::vec3 view;
        glm::vec3 expected;
    };
    const float diagonal = 2.5f; // per axis: sqrt(2) x 2.5 along the diagonal
    // Looks upwards and along +x, to show that both the heading and the independence from pitch
    // hold for another view.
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
        // Taken anew for each case, because the same player walks on from where the previous case
        // left it.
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
    // Compared exactly: with a frame time of 0, neither the held keys nor the falling speed may
    // shift the player at all.
    EXPECT_EQ(player.position(), start);
    EXPECT_EQ(player.velocity.y, 0.0f); // the zero move still finds the ground
}

TEST_F(PlayerOnFloor, JumpRisesAboutOnePointTwoSevenAndLands) {
    const float ground = player.position().y;
    run(keys(false, false, false, false, true), 1);
    EXPECT_TRUE(player.airborne);
    // Gravity already acts in the take-off frame: 5 - 9.81 / 60 is about 4.84.
    EXPECT_NEAR(player.velocity.y, 5.0f - 9.81f * frame, 1e-5f);
    float apex = ground;
    int frames = 1;
    // The limit of 200 frames ends the loop even if the player never lands; a normal jump needs
    // about 61.
    while (player.airborne && frames < 200) {
        run({}, 1);
        apex = std::max(apex, player.position().y);
        ++frames;
    }
    // Speed squared over twice gravity: 25 / 19.62 is about 1.27.
    EXPECT_NEAR(apex - ground, 5.0f * 5.0f / (2 * 9.81f), 0.05f);
    // Up and down again takes 2 x 5 / 9.81, about 1.02 s; three frames of slack cover the
    // stepping.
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
        // Counts only changes from ground to air, so a landing must show as at least one frame on
        // the ground before the next jump counts.
        if (!wasAirborne && player.airborne) ++takeOffs;
        wasAirborne = player.airborne;
    }
    // 150 frames are 2.5 s, so take-offs fall at about 0, 1.02 and 2.04 s.
    EXPECT_EQ(takeOffs, 3); // each jump lasts about 1.02 s
}

TEST_F(PlayerOnFloor, BoostModeJumpsInTheAirAndKeepsRising) {
    float previous = player.position().y;
    for (int i = 0; i < 60; ++i) {
        run(keys(false, false, false, false, true), 1, true);
        // With boost the held key sets the speed back to 5 in every frame, and one frame of
        // gravity comes off, so it stays near 4.84 instead of falling.
        EXPECT_NEAR(player.velocity.y, 5.0f - 9.81f * frame, 1e-5f);
        EXPECT_GT(player.position().y, previous);
        previous = player.position().y;
    }
    // One second at that steady speed gives a rise of about 4.84.
    EXPECT_NEAR(previous - 1.5f, 60 * frame * (5.0f - 9.81f * frame), 0.05f);
}

TEST_F(PlayerOnFloor, BumpingTheHeadEndsTheRise) {
    level.box({-5, 3.5f, -5}, {5, 4, 5}); // 0.5 over the top of the capsule
    run(keys(false, false, false, false, true), 1);
    float apex = 0.0f;
    int frames = 1;
    while (player.airborne && frames < 120) {
        run({}, 1);
        float feet = static_cast<float>(player.controller->footPosition().y);
        // While the feet still reach new heights the player is rising; from the first frame that
        // brings no gain, the upward speed must be gone.
        if (feet > apex) {
            apex = feet;
        } else {
            EXPECT_LE(player.velocity.y, 0.0f) << "frame " << frames;
        }
        ++frames;
    }
    EXPECT_NEAR(apex, 0.5f, 0.02f);
    // Up 0.5 at about 5 per second, then a fall of 0.5 from rest: 0.43 s; a
    // rise kept against the ceiling would take 0.83 s.
    EXPECT_LT(frames * frame, 0.5f);
    // Shows that the loop ended with a landing and not at its limit of 120 frames.
    EXPECT_FALSE(player.airborne);
}

TEST(PlayerCharacter, HoldingJumpWhileWalkingIntoAWallNeverClimbsIt) {
    // A wall face at z = -28 walked into at 30 degrees, upright or leaning back
    // by one degree (its normal then points a little up, as Bullet's contact
    // normals on upright walls often do); the corridor ends at x = 47.
    for (float lean : {0.0f, 1.0f})
        for (float dt : {1.0f / 60, 1.0f / 15}) {
            TestLevel level;
            level.floor();
            testing::MeshData wall;
            // At one degree the top edge lies 3.5 x tan(1°), about 0.06, further from the player
            // than the foot; at zero degrees the face is upright.
            const float top = -28.0f + 3.5f * std::tan(glm::radians(lean));
            wall.quad({40, 0, -28}, {47, 0, -28}, {47, 3.5f, top}, {40, 3.5f, top});
            // Gives the wall a top surface, so a player that did climb it would have somewhere to
            // stand.
            wall.quad({40, 3.5f, top}, {47, 3.5f, top}, {47, 3.5f, -27}, {40, 3.5f, -27});
            level.add(wall);
            level.box({47, 0, -34}, {48, 3.5f, -27});
            PlayerCharacter player(&level.controllerAt({42.38, 1.51, -31.5}));
            const glm::vec3 view(0.4995f, -0.3f, 0.8662f);
            double highest = -1.0;
            int landings = 0;
            play(player, level.scene, keys(true, false, false, false, true), view, dt,
                 static_cast<int>(20.0f / dt), [&](const PlayerCharacter& p) {
                     highest = std::max(highest, p.controller->footPosition().y);
                     // Counts frames that end on the ground. With jump held, the player should
                     // touch the floor about once a second over the 20 s.
                     if (!p.airborne) ++landings;
                 });
            EXPECT_LT(highest, jumpHeight + 0.02) << "lean " << lean << ", frame time " << dt;
            // It reached the wall, and kept jumping from the floor.
            EXPECT_NEAR(player.position().z, -28.0 - 0.6, 0.05)
                << "lean " << lean << ", frame time " << dt;
            EXPECT_GT(landings, 10) << "lean " << lean << ", frame time " << dt;
        }
}

TEST(PlayerCharacter, ComesBackToTheStartAfterFallingWithItsFallSpeed) {
    TestLevel level;
    // The platform ends at x = 2. Holding D with the view along -z walks the player off that edge
    // after a little under a second.
    level.box({-2, -1, -2}, {2, 0, 2});
    PlayerCharacter player(&level.controllerAt({0, 1.5, 0}));
    int frames = 0;
    bool respawned = false;
    while (!respawned && frames < 600) {
        // Read before the update, because the respawn happens inside it and adds one more frame of
        // gravity to this speed.
        float speedBefore = player.velocity.y;
        player.update(keys(false, false, false, true), frame, {0, 0, -1}, false);
        level.scene.simulate(frame);
        level.scene.fetchResults(true);
        ++frames;
        // The path off the platform stays near z = 0, so being close to (5, 5) can only mean that
        // the player was put back at the start.
        if (glm::length(glm::vec2(player.position().x - 5, player.position().z - 5)) < 0.1f) {
            respawned = true;
            float fallSpeed = speedBefore - 9.81f * frame;
            EXPECT_LT(fallSpeed, -9.0f);
            EXPECT_FLOAT_EQ(player.velocity.y, fallSpeed); // kept through the reset
            // The reset puts the centre at height 2 and the same frame's fall still applies: at a
            // speed of -12 the player would end the frame at 1.8.
            EXPECT_NEAR(player.position().y, 2.0f + fallSpeed * frame, 1e-4f);
            EXPECT_TRUE(player.airborne);
        }
    }
    EXPECT_TRUE(respawned);
}

TEST(PlayerCharacter, ModelMatrixStandsTheModelAtTheFeetFacingTheView) {
    TestLevel level;
    PlayerCharacter player(&level.controllerAt({5, 2, 5}));
    const glm::mat4 modelMatrix = characterModelMatrix(player.actorPosition(), {1, -0.4f, 0});
    // Model +Z turns to the view's horizontal direction, +Y stays up, scale 0.01.
    glm::vec4 origin = modelMatrix * glm::vec4(0, 0, 0, 1);
    // At a scale of 0.01, 100 model units become a length of 1, so the differences below can be
    // compared with unit vectors.
    glm::vec4 front = modelMatrix * glm::vec4(0, 0, 100, 1);
    glm::vec4 top = modelMatrix * glm::vec4(0, 100, 0, 1);
    glm::vec4 side = modelMatrix * glm::vec4(100, 0, 0, 1);
    // The model's origin belongs at the feet, 1.5 below the centre at height 2.
    EXPECT_NEAR(glm::length(glm::vec3(origin) - glm::vec3(5, 0.5f, 5)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec3(front - origin) - glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec3(top - origin) - glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    // With +Z turned to +x and +Y kept upright, a pure rotation must take +X to -z; a mirrored
    // matrix would give +z.
    EXPECT_NEAR(glm::length(glm::vec3(side - origin) - glm::vec3(0, 0, -1)), 0.0f, 1e-6f);
}

} // namespace
} // namespace vantreval
