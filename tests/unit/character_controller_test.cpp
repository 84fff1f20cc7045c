/*
 * Drives a capsule character controller through small scenes and checks where it rests, slides,
 * climbs or falls, and which collision flags its moves return. Each test builds its own TestLevel,
 * places the controller in it, and moves it in one of two ways. level.walk takes a velocity and a
 * number of frames and lets the capsule fall, while controller.move takes one displacement and
 * adds no gravity. Positions are those of the capsule's centre, so the expected numbers come from
 * the rest height of 1.5 and from the radius grown by the contact offset, 0.5 + 0.1 = 0.6.
 */
#include "fixtures/physics_test_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace vantreval {
namespace {

using testing::frame;
using testing::TestLevel;

// Standing height of the capsule centre over the ground: half height, radius
// and contact offset.
constexpr double restHeight = 0.9 + 0.5 + 0.1;

TEST(CharacterController, ComesToRestOnTheFloorKeepingTheContactOffset) {
    TestLevel level;
    level.floor();
    auto& controller = level.controllerAt({0, 3, 0});
    // The centre starts 1.5 above its rest height. Free fall over that takes about 0.55 s, so two
    // seconds of frames leave time to settle.
    CollisionFlags flags = level.walk({0, 0, 0}, 120);

    EXPECT_TRUE(flags & CollisionDown);
    EXPECT_NEAR(controller.position().y, restHeight, 0.02);
    EXPECT_NEAR(controller.footPosition().y, 0.0, 0.02);
    // The real capsule (radius 0.5) floats the contact offset above the floor.
    double capsuleBottom = controller.position().y - 0.9 - 0.5;
    // A centre at 1.5 puts the bottom at 1.5 - 1.4 = 0.1, the contact offset itself. The lower
    // bound allows only rounding below that.
    EXPECT_GE(capsuleBottom, 0.1 - 1e-3);
    EXPECT_LE(capsuleBottom, 0.12);
    EXPECT_EQ(level.deepestPenetration(), 0.0f);

    // Standing still keeps reporting ground and does not creep.
    glm::dvec3 before = controller.position();
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(controller.move({0, 0, 0}, 0.001f, frame) & CollisionDown);
    // The comparison is exact, so even a tiny drift on each of the 60 idle moves would fail.
    EXPECT_EQ(controller.position(), before);
}

TEST(CharacterController, PositionIsTheCentreAndTeleportsWithSetPosition) {
    TestLevel level;
    auto& controller = level.controllerAt({5, 2, 5});
    EXPECT_EQ(controller.position(), glm::dvec3(5, 2, 5));
    // No floor is needed, because the foot is worked out from the centre alone: 2.0 - 1.5 = 0.5,
    // with the contact offset included.
    EXPECT_NEAR(controller.footPosition().y, 2.0 - restHeight, 1e-6);
    controller.setPosition({-1.25, 7.5, 3});
    EXPECT_EQ(controller.position(), glm::dvec3(-1.25, 7.5, 3));
    EXPECT_FLOAT_EQ(controller.radius(), 0.5f);
    // The height is that of the straight part between the two round caps, twice the half height of
    // 0.9. The whole capsule is 2.8 tall.
    EXPECT_FLOAT_EQ(controller.height(), 1.8f);
    EXPECT_FLOAT_EQ(controller.stepOffset(), 0.5f);
    // The limit is the cosine of the steepest walkable angle, here about 45 degrees, so a larger
    // value means a gentler limit.
    EXPECT_FLOAT_EQ(controller.slopeLimit(), 0.707f);
}

TEST(CharacterController, WalksItsFullSpeedOnFlatGround) {
    for (float speed : {2.5f, 7.5f}) {
        TestLevel level;
        level.floor();
        auto& controller = level.controllerAt({0, restHeight, 0});
        // A few idle frames settle the capsule first, so the measured distance holds no landing
        // movement. The 60 frames after them make one second, which is why the distance equals the
        // speed.
        level.walk({0, 0, 0}, 5);
        glm::dvec3 start = controller.position();
        CollisionFlags flags = level.walk({0, 0, -speed}, 60);
        glm::dvec3 moved = controller.position() - start;
        EXPECT_NEAR(moved.z, -speed, 1e-3) << "speed " << speed;
        EXPECT_NEAR(moved.x, 0.0, 1e-6);
        EXPECT_NEAR(moved.y, 0.0, 1e-3);
        EXPECT_TRUE(flags & CollisionDown);
        EXPECT_FALSE(flags & CollisionSides);
    }
}

TEST(CharacterController, SlidesAlongAWallWalkedIntoAtFortyFiveDegrees) {
    TestLevel level;
    level.floor();
    level.box({2, 0, -20}, {3, 3, 20}); // wall face at x = 2
    auto& controller = level.controllerAt({0.5, restHeight, 0});
    level.walk({0, 0, 0}, 5);
    // The wall holds the centre at 1.4, which is 0.9 away. At 2.5 / sqrt(2) = 1.77 per second that
    // takes about half of these 60 frames, so the next 60 are spent wholly on the wall.
    level.walk(glm::vec3(1, 0, -1) * (2.5f / std::sqrt(2.0f)), 60); // reaches the wall
    glm::dvec3 before = controller.position();
    CollisionFlags flags = level.walk(glm::vec3(1, 0, -1) * (2.5f / std::sqrt(2.0f)), 60);

    EXPECT_TRUE(flags & CollisionSides);
    EXPECT_TRUE(flags & CollisionDown);
    // Held off the wall by radius and contact offset, sliding with the speed's
    // component along the wall.
    EXPECT_NEAR(controller.position().x, 2.0 - 0.6, 0.02);
    EXPECT_NEAR(controller.position().x, before.x, 1e-4);
    EXPECT_NEAR(controller.position().z - before.z, -2.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(controller.position().y, restHeight, 0.02);
}

TEST(CharacterController, SlidesAlongAWallMetNearlyHeadOnAtTheSameSpeedWhateverTheFrameRate) {
    for (float degrees : {0.5f, 1.0f, 3.0f, 10.0f, 45.0f}) {
        for (float rate : {15.0f, 60.0f, 144.0f}) {
            TestLevel level;
            level.floor();
            level.box({2, 0, -20}, {3, 3, 20}); // wall face at x = 2
            auto& controller = level.controllerAt({1.0, restHeight, 0});
            const float dt = 1.0f / rate;
            const float angle = glm::radians(degrees); // off head-on
            const glm::vec3 velocity = 2.5f * glm::vec3(std::cos(angle), 0, -std::sin(angle));
            level.walk(velocity, static_cast<int>(rate / 2), dt); // reaches the wall
            ASSERT_NEAR(controller.position().x, 2.0 - 0.6, 0.02) << degrees << " at " << rate;
            glm::dvec3 before = controller.position();
            level.walk(velocity, static_cast<int>(2 * rate), dt);

            // Only the part of the velocity along the wall remains. At half a degree that is 2.5 *
            // sin(0.5°) = 0.022 per second, or about 0.00015 a frame at 144 frames per second, so
            // dropping very small remainders of a move would show here. The tolerance is 5 % of
            // the distance, because a fixed one would hide a lost slide at the small angles.
            double expected = 2.5 * 2.0 * std::sin(angle);
            EXPECT_NEAR(before.z - controller.position().z, expected, 0.05 * expected)
                << degrees << " degrees at " << rate << " frames per second";
            EXPECT_NEAR(controller.position().x, 2.0 - 0.6, 0.02) << degrees << " at " << rate;
            EXPECT_NEAR(controller.position().y, restHeight, 0.02) << degrees << " at " << rate;
        }
    }
}

TEST(CharacterController, RestsOnAnEdgeOnlyWhileTheContactIsWithinTheSlopeLimit) {
    struct Case {
        double beyond; // capsule centre beyond the edge
        bool stays;
    };
    // With the grown radius 0.6 the contact turns steeper than 45 degrees
    // 0.42 beyond the edge.
    for (Case c : {Case{-0.1, true}, Case{0.4, true}, Case{0.45, false}, Case{0.5, false},
                   Case{0.59, false}}) {
        TestLevel level;
        level.box({-10, -1, -10}, {0, 0, 10}); // floor ending at x = 0 over a bottomless pit
        auto& controller = level.controllerAt({c.beyond, restHeight, 0});
        level.walk({0, 0, 0}, 120);
        if (c.stays) {
            // Behind the edge the capsule stands on the flat top and the centre is at 0.9 + 0.6 =
            // 1.5. Beyond it, the rim touches the round cap away from its lowest point and the
            // centre sinks: 0.4 beyond gives 0.9 + sqrt(0.36 - 0.16) = 1.347.
            double over = std::max(c.beyond, 0.0);
            EXPECT_FALSE(level.airborne) << c.beyond;
            EXPECT_NEAR(controller.position().x, c.beyond, 1e-3) << c.beyond;
            EXPECT_NEAR(controller.position().y, 0.9 + std::sqrt(0.36 - over * over), 0.02)
                << c.beyond;
        } else {
            EXPECT_TRUE(level.airborne) << c.beyond;
            EXPECT_LT(controller.position().y, -5.0) << c.beyond;
            EXPECT_GT(controller.position().x, 0.6) << c.beyond; // slid clear of the rim
        }
    }
}

TEST(CharacterController, WalkingOffAnEdgeFallsFreelyOnceTheContactIsTooSteep) {
    TestLevel level;
    level.box({-10, -1, -10}, {0, 0, 10});
    auto& controller = level.controllerAt({-2, restHeight, 0});
    level.walk({0, 0, 0}, 5);
    int groundBeyond = 0;
    // -1 means the fall has not begun. The first frame past the limit records the start height and
    // raises this to 0, so the value then counts the frames since that height was taken.
    int fallFrames = -1;
    double fallStart = 0.0;
    for (int i = 0; i < 90; ++i) {
        CollisionFlags flags = level.walk({2.5f, 0, 0}, 1);
        // The contact becomes too steep at 0.6 * sin(45°) = 0.424 beyond the edge, and 0.44 leaves
        // a small margin past that.
        if (controller.position().x <= 0.44) continue;
        if (flags & CollisionDown) ++groundBeyond;
        if (fallFrames < 0) fallStart = controller.position().y;
        if (++fallFrames == 30) {
            // Half a second of falling: gravity alone, no glide down the edge.
            EXPECT_GT(fallStart - controller.position().y, 0.5 * 9.81 * 0.5 * 0.5 * 0.9);
        }
    }
    EXPECT_EQ(groundBeyond, 0);
    // Without this check the drop measured at frame 30 could be skipped unnoticed. The walk passes
    // 0.44 on about its 59th frame, so 90 frames leave only one to spare; a shorter loop or a
    // start farther back would fail here.
    EXPECT_GE(fallFrames, 30);
}

struct StepCase {
    float height;
    bool climbed;
};

// The step offset is 0.5, so 0.45 lies just under it and 0.6 just over.
TEST(CharacterController, ClimbsStepsUpToTheStepOffsetOnly) {
    for (StepCase step : {StepCase{0.2f, true}, StepCase{0.45f, true}, StepCase{0.6f, false},
                          StepCase{1.0f, false}}) {
        for (float rate : {15.0f, 60.0f, 144.0f}) {
            TestLevel level;
            level.floor();
            level.box({2, 0, -5}, {6, step.height, 5});
            auto& controller = level.controllerAt({0, restHeight, 0});
            // Two seconds cover up to 5 units, enough to reach the step at 2 and climb it without
            // walking off its far end at 6.
            level.walk({2.5f, 0, 0}, static_cast<int>(2 * rate), 1.0f / rate);
            double foot = controller.footPosition().y;
            if (step.climbed) {
                EXPECT_NEAR(foot, step.height, 0.02) << "step " << step.height << " at " << rate;
                EXPECT_GT(controller.position().x, 3.5) << "step " << step.height << " at " << rate;
            } else {
                EXPECT_NEAR(foot, 0.0, 0.02) << "step " << step.height << " at " << rate;
                EXPECT_NEAR(controller.position().x, 2.0 - 0.6, 0.02)
                    << "step " << step.height << " at " << rate;
            }
            EXPECT_EQ(level.deepestPenetration(), 0.0f) << "step " << step.height << " at " << rate;
        }
    }
}

TEST(CharacterController, DoesNotStepUpWhileMovingUp) {
    TestLevel level;
    level.floor();
    level.box({2, 0, -5}, {6, 0.45f, 5});
    auto& controller = level.controllerAt({0, restHeight, 0});
    level.walk({2.5f, 0, 0}, 20); // close to the step, still on the floor
    ASSERT_NEAR(controller.footPosition().y, 0.0, 0.02);
    // The centre is put 0.05 short of 1.4, where the step's face would hold it, so the single move
    // below is sure to meet the step. At 0.45 the step is low enough to climb, which leaves the
    // small rise in the move as the reason to stay down.
    controller.setPosition({1.35, restHeight, 0});
    double before = controller.position().y;
    controller.move({0.3f, 0.02f, 0}, 0.001f, frame);
    EXPECT_NEAR(controller.position().y - before, 0.02, 1e-3); // no lift onto the step
    EXPECT_LT(controller.position().x, 2.0 - 0.5);
}

struct SlopeCase {
    float degrees;
    bool walkable;
};

// 45 and 46 degrees bracket the limit of 0.707: cos(45°) = 0.7071 is just above it and counts as
// walkable, while cos(46°) = 0.695 is below.
TEST(CharacterController, WalksUpSlopesUpToTheSlopeLimitOnly) {
    for (SlopeCase slope : {SlopeCase{30.0f, true}, SlopeCase{45.0f, true}, SlopeCase{46.0f, false},
                            SlopeCase{60.0f, false}, SlopeCase{75.0f, false}}) {
        TestLevel level;
        level.floor();
        level.ramp(2.0f, slope.degrees);
        auto& controller = level.controllerAt({0, restHeight, 0});
        level.walk({2.5f, 0, 0}, 180);
        double foot = controller.footPosition().y;
        if (slope.walkable) {
            EXPECT_GT(foot, 1.0) << slope.degrees << " degrees";
        } else {
            EXPECT_LT(foot, 0.05) << slope.degrees << " degrees";
            // Pushing against it for longer gains nothing either.
            level.walk({2.5f, 0, 0}, 180);
            // A tiny gain in height on each frame could stay under the bound in the first three
            // seconds, and the second three give it time to add up.
            EXPECT_LT(controller.footPosition().y, 0.05) << slope.degrees << " degrees";
        }
        EXPECT_EQ(level.deepestPenetration(), 0.0f) << slope.degrees << " degrees";
    }
}

TEST(CharacterController, ReportsTheCeilingWhenRisingIntoIt) {
    TestLevel level;
    level.floor();
    level.box({-5, 3.5f, -5}, {5, 4, 5});
    auto& controller = level.controllerAt({0, restHeight, 0});
    CollisionFlags flags = controller.move({0, 1.5f, 0}, 0.001f, frame);
    EXPECT_TRUE(flags & CollisionUp);
    EXPECT_FALSE(flags & CollisionDown);
    // The slab stops the centre at 3.5 - 0.9 - 0.6 = 2.0, so only 0.5 of the 1.5 asked for is
    // travelled.
    EXPECT_NEAR(controller.position().y + 0.9 + 0.6, 3.5, 0.02);
}

TEST(CharacterController, NeverPassesThroughThinWallsWithLargeDisplacements) {
    TestLevel level;
    level.floor();
    level.box({3, 0, -5}, {3.2f, 3, 5});  // wall 0.2 thick
    level.box({-5, 5, -5}, {5, 5.2f, 5}); // slab 0.2 thick overhead
    auto& controller = level.controllerAt({0, restHeight, 0});
    for (glm::vec3 displacement :
         {glm::vec3(5, 0, 0), glm::vec3(5, 0, 0.5f), glm::vec3(5, -3, 0), glm::vec3(0, 5, 0)}) {
        // Each displacement starts again from the same spot. Five units in one call end well
        // beyond the wall or the slab, where a check of the end position alone would find free
        // space.
        controller.setPosition({0, restHeight, 0});
        controller.move(displacement, 0.001f, frame);
        EXPECT_LT(controller.position().x, 3.0 - 0.5) << displacement.x << " " << displacement.y;
        // These bounds use the bare capsule, 0.9 + 0.5 = 1.4 from centre to tip, so they catch
        // real overlap and leave the contact offset out.
        EXPECT_LT(controller.position().y + 1.4, 5.0) << displacement.x << " " << displacement.y;
        EXPECT_GT(controller.position().y - 1.4, 0.0) << displacement.x << " " << displacement.y;
        EXPECT_EQ(level.deepestPenetration(), 0.0f);
    }
    // A fall of five units in one move stops on a thin floor.
    controller.setPosition({0, 7, 0});
    // From 7 the centre has only 0.3 to go before it rests at 6.7. The full five would put it at
    // 2, underneath the slab.
    EXPECT_TRUE(controller.move({0, -5, 0}, 0.001f, frame) & CollisionDown);
    EXPECT_NEAR(controller.position().y, 5.2 + restHeight, 0.02);
}

TEST(CharacterController, StaysStillWhenWalkingIntoACornerOrStraightIntoAWall) {
    struct Case {
        const char* what;
        glm::vec3 heading;
        glm::dvec3 settled; // x and z where the capsule must come to rest
    };
    for (const Case& c : {Case{"corner", glm::normalize(glm::vec3(1, 0, 0.6f)), {1.4, 0, 1.4}},
                          Case{"wall", glm::vec3(1, 0, 0), {1.4, 0, 0}}}) {
        TestLevel level;
        level.floor();
        level.box({2, 0, -10}, {3, 3, 2}); // wall facing -x
        level.box({-10, 0, 2}, {3, 3, 3}); // wall facing -z, meeting it in a corner
        auto& controller = level.controllerAt({0, restHeight, 0});
        level.walk({0, 0, 0}, 5);
        std::vector<glm::dvec3> track;
        for (int i = 0; i < 600; ++i) {
            level.walk(c.heading * 2.5f, 1);
            track.push_back(controller.position());
        }
        // After about two seconds the capsule must have arrived. The slower case is the corner,
        // where the heading's z part gives 1.29 per second and needs about 1.1 s for the 1.4 to
        // the wall.
        glm::dvec3 settled = track[120];
        EXPECT_NEAR(settled.x, c.settled.x, 0.02) << c.what;
        EXPECT_NEAR(settled.z, c.settled.z, 0.02) << c.what;
        double worst = 0.0;
        for (std::size_t i = 120; i < track.size(); ++i)
            worst = std::max(worst, glm::length(track[i] - settled));
        // The largest distance from the settled point over the remaining frames catches both
        // trembling between two walls and a slow creep along one.
        EXPECT_LT(worst, 1e-3) << c.what;
    }
}

TEST(CharacterController, WalksOutOfGeometryItWasPutInto) {
    TestLevel level;
    level.floor();
    auto& controller = level.controllerAt({0, 1.2, 0}); // 0.3 into the floor
    // This guards the setup: the bare capsule's bottom is at 1.2 - 1.4 = -0.2, and without a real
    // overlap the zero expected below would prove nothing.
    ASSERT_GT(level.deepestPenetration(), 0.15f);
    level.walk({0, 0, 0}, 2);
    EXPECT_EQ(level.deepestPenetration(), 0.0f);
    EXPECT_NEAR(controller.position().y, restHeight, 0.03);
}

TEST(CharacterController, NeverEndsAMoveInsideARoomFullOfObstacles) {
    TestLevel level;
    level.floor();
    level.box({-6, 0, -6}, {-5, 3, 6});
    level.box({5, 0, -6}, {6, 3, 6});
    level.box({-6, 0, -6}, {6, 3, -5});
    level.box({-6, 0, 5}, {6, 3, 6});
    level.box({-2, 0, -2}, {-1, 0.4f, 2});
    level.box({1, 0, 1}, {2.5f, 2, 2.5f});
    level.box({1, 0, -3}, {1.2f, 3, -1});
    // The obstacles mix the cases: the 0.4 box is low enough to step onto, the 0.2 wall is thin,
    // and this 50 degree ramp is too steep to walk.
    level.ramp(-4.0f, 50.0f, 1.0f);
    auto& controller = level.controllerAt({0, restHeight, 0});
    // The fixed seed repeats the same headings on every run with one standard library. Another
    // library may turn the same random numbers into other angles.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> heading(0.0f, 6.2831853f);
    float worst = 0.0f;
    for (int leg = 0; leg < 40; ++leg) {
        float angle = heading(random);
        glm::vec3 velocity(std::cos(angle) * 7.5f, 0.0f, std::sin(angle) * 7.5f);
        for (int i = 0; i < 20; ++i) {
            level.walk(velocity, 1);
            // The overlap is measured after every frame, because a later move could push the
            // capsule out again and hide it. Each leg covers up to 2.5 units, enough to run into
            // several obstacles over the 40 legs.
            worst = std::max(worst, level.deepestPenetration());
        }
    }
    EXPECT_EQ(worst, 0.0f);
    glm::dvec3 p = controller.position();
    EXPECT_TRUE(std::abs(p.x) < 5.0 && std::abs(p.z) < 5.0);
}

TEST(CharacterController, ActorPoseFollowsAtTheSceneStep) {
    TestLevel level;
    auto& controller = level.controllerAt({5, 2, 5});
    EXPECT_EQ(controller.actorPosition(), glm::vec3(5, 2, 5));
    controller.setPosition({1, 2, 3});
    controller.move({1, 0, 0}, 0.001f, frame);
    // The controller's own position changes at once, but its actor keeps the old pose through both
    // the teleport and the move. After the scene step it goes straight to the sum of the two, (1,
    // 2, 3) + (1, 0, 0).
    EXPECT_EQ(controller.actorPosition(), glm::vec3(5, 2, 5));
    level.scene.simulate(frame);
    EXPECT_TRUE(level.scene.fetchResults(true));
    EXPECT_EQ(controller.actorPosition(), glm::vec3(2, 2, 3));
}

} // namespace
} // namespace vantreval
