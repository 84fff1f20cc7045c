/*
 * Loads OBJ files through Model together with a PhysicsWorld and checks the collision that
 * results: static actors for level geometry when the fourth argument is false, a capsule
 * controller when it is true. The fixture writes the level file and starts the world before a test
 * runs. Models are locals of the tests, so they are gone before TearDown and before the world is
 * destroyed. Two tests go on to walk a capsule by repeating move, simulate and fetchResults in
 * steps of 1/60 second.
 */
#include "model/model.h"
#include "physics/character_controller.h"
#include "physics/collision_builder.h"
#include "physics/physics_world.h"
#include "support/gl_context.h"
#include "support/temp_tree.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace vantreval {
namespace {

using testing::GlTest;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::TempTree;

// A floor slab (top at y = 0, 20 x 20) and a wall standing on it with its
// face at x = 3; then a mesh made only of a line, which has no triangle.
constexpr const char* levelObj = "o floor\n"
                                 "v -10 -1 -10\nv 10 -1 -10\nv 10 -1 10\nv -10 -1 10\n"
                                 "v -10 0 -10\nv 10 0 -10\nv 10 0 10\nv -10 0 10\n"
                                 "f 5 8 7\nf 5 7 6\nf 1 2 3\nf 1 3 4\n"
                                 "f 1 5 6\nf 1 6 2\nf 2 6 7\nf 2 7 3\n"
                                 "f 3 7 8\nf 3 8 4\nf 4 8 5\nf 4 5 1\n"
                                 "o wall\n"
                                 "v 3 0 -10\nv 3 0 10\nv 3 3 10\nv 3 3 -10\n"
                                 "f 9 10 11\nf 9 11 12\n"
                                 "o line\n"
                                 "v 0 5 0\nv 1 5 0\n"
                                 "l 13 14\n";

class ModelCollision : public GlTest {
protected:
    void SetUp() override {
        // The base is set up first here and torn down last below, so its GL side outlasts the
        // scratch files.
        GlTest::SetUp();
        scratch.emplace();
        levelPath = scratch->write("level.obj", levelObj);
        world.initialise(0); // port 0: nobody can listen there
    }
    void TearDown() override {
        scratch.reset();
        GlTest::TearDown();
    }

    std::optional<TempTree> scratch;
    std::string levelPath;
    PhysicsWorld world;
};

TEST_F(ModelCollision, LevelModelGetsOneStaticActorPerMeshThatHasTriangles) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Model level(levelPath, &world, world.scene(), false, false);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(level.meshes.size(), 3u);
    // The output must match exactly: successes for the floor and the wall, then a failure for the
    // line, whose index 2 is named on stderr.
    EXPECT_EQ(out, "Triangle mesh created successfully\nTriangle mesh created successfully\n"
                   "Failed to create triangle mesh\n");
    EXPECT_EQ(err, "Failed to create triangle mesh for mesh: 2\n");
    ASSERT_EQ(level.staticActors.size(), 2u);
    // The failed third mesh leaves lastActor at the wall's actor.
    EXPECT_EQ(level.lastActor, level.staticActors[1]);
    EXPECT_EQ(level.physics, &world);
    EXPECT_EQ(level.scene, world.scene());
    EXPECT_EQ(level.controller, nullptr);
    EXPECT_EQ(world.scene()->staticActorCount(), 2u);
    EXPECT_TRUE(level.staticActors[0]->isStaticObject());
    EXPECT_FLOAT_EQ(level.staticActors[0]->getFriction(), 0.5f);
    EXPECT_FLOAT_EQ(level.staticActors[0]->getRestitution(), 0.1f);

    // Copies share the collision, they do not build more.
    Model copy = level;
    EXPECT_EQ(copy.staticActors, level.staticActors);
    EXPECT_EQ(world.scene()->staticActorCount(), 2u);

    // The collision lies at the file's own coordinates: a capsule dropped on
    // the floor stands on it and walking into the wall stops at its face.
    CapsuleControllerDesc desc;
    desc.position = {0, 3, 0};
    CharacterController* capsule = world.scene()->createController(desc);
    for (int i = 0; i < 240; ++i) {
        // A step falls 0.08175 and moves 0.0417 sideways. The capsule lands after about 19 steps,
        // near x = 0.8 and well short of the wall; 240 steps would take it to x = 10 if nothing
        // stopped it.
        capsule->move({2.5f / 60, -9.81f / 60 * 0.5f, 0}, 0.001f, 1.0f / 60);
        world.scene()->simulate(1.0f / 60);
        world.scene()->fetchResults(true);
    }
    // The figures fit a capsule of radius 0.5, height 1.8 and contact offset 0.1: 0.9 + 0.5 + 0.1
    // gives the height of its centre, 0.5 + 0.1 its distance from the wall.
    EXPECT_NEAR(capsule->position().y, 1.5, 0.02);
    EXPECT_NEAR(capsule->position().x, 3.0 - 0.6, 0.02);
}

TEST_F(ModelCollision, CharacterModelGetsTheCapsuleAtTheStart) {
    ::testing::internal::CaptureStdout();
    // The file that gives the level test two actors must give none here: a character collides
    // through its capsule alone.
    Model character(levelPath, &world, world.scene(), true, false);
    std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_THAT(out, Not(HasSubstr("Triangle mesh")));
    EXPECT_TRUE(character.staticActors.empty());
    EXPECT_EQ(character.lastActor, nullptr);
    ASSERT_NE(character.controller, nullptr);
    EXPECT_EQ(character.controller->position(), glm::dvec3(5, 2, 5));
    EXPECT_FLOAT_EQ(character.controller->radius(), 0.5f);
    EXPECT_FLOAT_EQ(character.controller->height(), 1.8f);
    EXPECT_FLOAT_EQ(character.controller->contactOffset(), 0.1f);
    EXPECT_FLOAT_EQ(character.controller->friction(), 0.5f);
    EXPECT_EQ(world.scene()->staticActorCount(), 0u);
}

// The capsule does not depend on the import. Without a file the level has neither meshes nor
// actors but keeps its scene, and the character still stands at the usual start.
TEST_F(ModelCollision, FailedImportStillGetsItsController) {
    const std::string missing = scratch->file("missing.obj");
    ::testing::internal::CaptureStdout();
    Model level(missing, &world, world.scene(), false, false);
    Model character(missing, &world, world.scene(), true, false);
    std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_THAT(out, HasSubstr("ERROR::ASSIMP:: "));
    EXPECT_TRUE(level.meshes.empty());
    EXPECT_TRUE(level.staticActors.empty());
    EXPECT_EQ(level.scene, world.scene());
    ASSERT_NE(character.controller, nullptr);
    EXPECT_EQ(character.controller->position(), glm::dvec3(5, 2, 5));
}

TEST_F(ModelCollision, NoWorldMeansNoCollision) {
    ::testing::internal::CaptureStderr();
    Model level(levelPath, nullptr, nullptr, false, false);
    Model character(levelPath, nullptr, nullptr, true, false);
    std::string err = ::testing::internal::GetCapturedStderr();

    // One line per Model, whether it wanted triangle meshes or a capsule; the geometry is imported
    // all the same.
    EXPECT_EQ(err, "Failed to create material\nFailed to create material\n");
    EXPECT_EQ(level.meshes.size(), 3u);
    EXPECT_TRUE(level.staticActors.empty());
    EXPECT_EQ(character.controller, nullptr);
}

TEST_F(ModelCollision, GeneratedMazeHoldsThePlayer) {
    const std::string maze = VANTREVAL_BINARY_DIR "/assets/geometry/maze/maze.obj";
    if (!std::filesystem::exists(maze)) GTEST_SKIP() << "no generated maze at " << maze;
    ::testing::internal::CaptureStdout();
    Model level(maze, &world, world.scene(), false, false);
    // The character's own geometry plays no part in its collision, so the small level file will
    // do, and it adds no actor to the maze.
    Model character(levelPath, &world, world.scene(), true, false);
    ::testing::internal::GetCapturedStdout();

    ASSERT_FALSE(level.meshes.empty());
    EXPECT_EQ(level.staticActors.size(), level.meshes.size());
    CharacterController& capsule = *character.controller;
    bool grounded = false;
    for (int i = 0; i < 120; ++i) {
        // Overwritten in each step, so only the last one counts: the capsule must still stand on
        // the floor after 120 steps, not merely have touched it. Its centre comes to rest at 1.5,
        // so the fall from y = 2 takes about 7 steps.
        grounded = capsule.move({0, -9.81f / 60 * 0.5f, 0}, 0.001f, 1.0f / 60) & CollisionDown;
        world.scene()->simulate(1.0f / 60);
        world.scene()->fetchResults(true);
    }
    EXPECT_TRUE(grounded);
    EXPECT_NEAR(capsule.footPosition().y, 0.0, 0.02); // the floor's top
    EXPECT_NEAR(capsule.position().x, 5.0, 1e-6);
    EXPECT_NEAR(capsule.position().z, 5.0, 1e-6);

    // East of the start the corridor ends at a wall whose face is at x = 19.
    for (int i = 0; i < 480; ++i) {
        // At 0.125 a step, the 13.4 from x = 5 to 18.4 takes about 108 of the 480 steps. The rest
        // push against the wall and would carry the capsule to x = 65 if it gave way.
        capsule.move({7.5f / 60, -9.81f / 60 * 0.5f, 0}, 0.001f, 1.0f / 60);
        world.scene()->simulate(1.0f / 60);
        world.scene()->fetchResults(true);
    }
    EXPECT_NEAR(capsule.position().x, 19.0 - 0.6, 0.02);
    EXPECT_NEAR(capsule.position().z, 5.0, 1e-3);
    EXPECT_NEAR(capsule.footPosition().y, 0.0, 0.02);
}

} // namespace
} // namespace vantreval
