// The player in the generated level with its real collision, stepped frame by
// frame as the game does.
#include "fixtures/level_collision.h"
#include "level/level_plan.h"
#include "physics/collision_builder.h"
#include "fixtures/physics_test_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace vantreval {
namespace {

using testing::jumpHeight;
using testing::play;

const level::LevelLayout& levelLayout() {
    return level::shippedLevel().layout;
}

class PlayerInMaze : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::addLevelCollision(scene)) << "no generated level; build the assets";
        CapsuleControllerDesc desc;
        desc.position = characterStartPosition;
        player.controller = scene.createController(desc);
    }

    void placeAt(const glm::dvec3& centre) {
        player.controller->setPosition(centre);
        player.velocity = glm::vec3(0.0f);
        player.airborne = false;
    }

    double feet() const { return player.controller->footPosition().y; }

    PhysicsScene scene;
    PlayerCharacter player{nullptr};
    const level::LevelLayout layout = levelLayout();
};

TEST_F(PlayerInMaze, HoldingJumpWhileWalkingIntoItsWallsNeverClimbsThem) {
    struct Case {
        const char* wall;
        glm::dvec3 start;
        glm::vec3 view;
        double faceZ;
    };
    const PlayerControls forwardAndJump = testing::keyControls(true, false, false, false, true);
    for (const Case& c :
         {Case{"inner wall", {42.38, 1.51, -31.5}, {0.4995f, -0.3f, 0.8662f}, -28.0},
          Case{"north boundary", {-40.5, 1.51, -41.5}, {0.3f, -0.3f, -1.0f}, -43.0}}) {
        for (float dt : {1.0f / 60, 1.0f / 15}) {
            placeAt(c.start);
            double highest = -1.0;
            play(player, scene, forwardAndJump, c.view, dt, static_cast<int>(20.0f / dt),
                 [&](const PlayerCharacter&) { highest = std::max(highest, feet()); });
            EXPECT_LT(highest, jumpHeight + 0.02) << c.wall << ", frame time " << dt;
            EXPECT_NEAR(std::abs(player.position().z - c.faceZ), 0.6, 0.02)
                << c.wall << ", frame time " << dt;
        }
    }
}

TEST_F(PlayerInMaze, SlidesIntoTheMoatFromItsRimUnlessItsCentreIsOverTheFloor) {
    struct Case {
        double fromCentre; // the rim is 6.5 from the centre
        bool stays;
    };
    for (Case c : {Case{5.9, false}, Case{6.0, false}, Case{6.6, true}}) {
        placeAt({c.fromCentre, 1.52, 0.0});
        play(player, scene, PlayerControls{}, {1, 0, 0}, 1.0f / 60, 180,
             [](const PlayerCharacter&) {});
        const glm::dvec3 at = player.controller->position();
        if (c.stays) {
            EXPECT_NEAR(at.x, c.fromCentre, 1e-3);
            EXPECT_NEAR(feet(), 0.0, 0.02);
            EXPECT_FALSE(player.airborne);
        } else { // fell in and came back at the start
            EXPECT_NEAR(at.x, PlayerCharacter::respawnPosition.x, 1e-3) << c.fromCentre;
            EXPECT_NEAR(at.z, PlayerCharacter::respawnPosition.z, 1e-3) << c.fromCentre;
        }
    }
}

// Highest surface that rays straight down from `top` meet under the capsule's
// bottom, cast on a grid of `spacing` over the disc of the grown radius.
double surfaceUnder(PhysicsScene& scene, const glm::dvec3& centre, double top, double spacing) {
    double highest = -100.0;
    const int steps = static_cast<int>(0.6 / spacing);
    for (int i = -steps; i <= steps; ++i)
        for (int k = -steps; k <= steps; ++k) {
            const double dx = i * spacing, dz = k * spacing;
            if (dx * dx + dz * dz > 0.36 + 1e-9) continue;
            const btVector3 from(static_cast<float>(centre.x + dx), static_cast<float>(top),
                                 static_cast<float>(centre.z + dz));
            const btVector3 to(from.x(), -100.0f, from.z());
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            ray.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
            scene.collisionWorld().rayTest(from, to, ray);
            if (ray.hasHit())
                highest = std::max(highest, static_cast<double>(ray.m_hitPointWorld.y()));
        }
    return highest;
}

// Feet standing on something are this close above it (the skin kept is 0.01).
constexpr double standingGap = 0.03;

// How far the feet are above what lies under the capsule: a coarse look
// first, a fine one (posts are 14 cm wide) only when that finds nothing close.
double gapUnderFeet(PhysicsScene& scene, const glm::dvec3& centre, double feet) {
    double gap = feet - surfaceUnder(scene, centre, feet + 0.5, 0.3);
    return gap <= standingGap ? gap : feet - surfaceUnder(scene, centre, feet + 0.5, 0.05);
}

// Keys, view and jumps change every few tenths of a second; every half minute
// the player is put on a random open floor cell so that the walk covers the
// maze. Checked on every frame: the player stands only where there is a
// surface right under its feet, and never on a wall's top; its feet never
// rise more than one jump over where it last stood (one jump and a step when
// landing); its centre never enters a wall.
TEST_F(PlayerInMaze, RandomPlayNeverRisesMoreThanOneJumpOverItsGround) {
    std::vector<glm::dvec3> openCells;
    for (int r = 1; r + 1 < layout.rowCount(); ++r)
        for (int c = 1; c + 1 < layout.columns(); ++c) {
            bool open = true;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    open = open && layout.isFloor(c + dc, r + dr);
            glm::vec2 centre = layout.cellCorner(c, r) + glm::vec2(0.5f);
            if (open && glm::length(centre) > layout.moatOuterRadius + 1.0f)
                openCells.push_back({centre.x, 1.51, centre.y});
        }
    ASSERT_GT(openCells.size(), 1000u);

    const double tolerance = 0.02;
    const double respawnFeet = PlayerCharacter::respawnPosition.y - player::standingCentreHeight;
    for (float dt : {1.0f / 60, 1.0f / 15}) {
        SCOPED_TRACE(::testing::Message() << "frame time " << dt);
        std::mt19937 random(1415);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        placeAt(characterStartPosition);
        double ground = respawnFeet;
        double worstAirborne = 0.0, worstLanding = 0.0, worstGap = 0.0;
        int wallTops = 0, insideWall = 0, respawns = 0;
        std::string firstFault;
        std::set<std::pair<int, int>> visited;
        const int totalFrames = 100000;
        const int framesBetweenPlacements = static_cast<int>(30.0f / dt);
        int frame = 0;
        int nextPlacement = framesBetweenPlacements;
        while (frame < totalFrames) {
            if (frame >= nextPlacement) {
                placeAt(openCells[random() % openCells.size()]);
                ground = feet();
                nextPlacement += framesBetweenPlacements;
            }
            const bool w = unit(random) < 0.6f;
            const bool s = unit(random) < 0.15f;
            const bool a = unit(random) < 0.25f;
            const bool d = unit(random) < 0.25f;
            const bool space = unit(random) < 0.35f;
            const PlayerControls keys = testing::keyControls(w, a, s, d, space);
            const float yaw = unit(random) * 6.2831853f;
            const glm::vec3 view(std::cos(yaw), -0.3f, std::sin(yaw));
            const int legFrames = std::max(1, static_cast<int>((0.1f + 0.5f * unit(random)) / dt));
            for (int i = 0; i < legFrames && frame < totalFrames; ++i, ++frame) {
                const bool respawning =
                    player.controller->actorPosition().y < PlayerCharacter::fallLimit;
                play(player, scene, keys, view, dt, 1, [](const PlayerCharacter&) {});
                if (respawning) {
                    ++respawns;
                    ground = respawnFeet;
                }
                const glm::dvec3 at = player.controller->position();
                const double rise = feet() - ground;
                bool fault = rise > jumpHeight + player::stepOffset + tolerance;
                if (player.airborne) {
                    worstAirborne = std::max(worstAirborne, rise);
                    fault = fault || rise > jumpHeight + tolerance;
                } else {
                    worstLanding = std::max(worstLanding, rise);
                    const double gap = gapUnderFeet(scene, at, feet());
                    worstGap = std::max(worstGap, gap);
                    const bool onWallTop = feet() > layout.wallHeight - 0.1;
                    wallTops += onWallTop;
                    fault = fault || gap > standingGap || onWallTop;
                    ground = feet();
                }
                const glm::ivec2 cell =
                    layout.cellOf(static_cast<float>(at.x), static_cast<float>(at.z));
                visited.insert({cell.x, cell.y});
                const bool inWall = layout.isWall(cell.x, cell.y) && feet() < layout.wallHeight;
                insideWall += inWall;
                if ((fault || inWall) && firstFault.empty())
                    firstFault = std::to_string(frame) + " at (" + std::to_string(at.x) + ", " +
                                 std::to_string(at.y) + ", " + std::to_string(at.z) + ")";
            }
        }
        EXPECT_LT(worstAirborne, jumpHeight + tolerance) << "first fault: frame " << firstFault;
        EXPECT_LT(worstLanding, jumpHeight + player::stepOffset + tolerance)
            << "first fault: frame " << firstFault;
        EXPECT_LT(worstGap, standingGap) << "first fault: frame " << firstFault;
        EXPECT_EQ(wallTops, 0) << "first fault: frame " << firstFault;
        EXPECT_EQ(insideWall, 0) << "first fault: frame " << firstFault;
        EXPECT_GT(visited.size(), 1000u); // the walk saw much of the maze
        EXPECT_GT(respawns, 0);           // and fell into the pit now and then
    }
}

} // namespace
} // namespace vantreval
