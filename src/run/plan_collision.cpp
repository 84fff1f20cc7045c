/*
 * Builds a level's collision and its player from a plan, with meshes generated in memory. Each
 * mesh goes under its own name into one scene, which the returned level owns, and the report flag
 * picks the reporting variant of each call.
 */
#include "run/plan_collision.h"

#include "level/centre_geometry.h"
#include "level/maze_geometry.h"
#include "physics/collision_builder.h"

#include <string>
#include <vector>

namespace vantreval {
namespace {

void addMesh(PhysicsScene& scene, const level::MeshData& mesh, const std::string& name,
             bool report) {
    if (report)
        addReportedMeshCollision(scene, mesh.positions, mesh.indices, name, 0);
    else
        addMeshCollision(scene, mesh.positions, mesh.indices, name);
}

} // namespace

HeadlessLevel buildLevelFromPlan(const level::LevelPlan& plan, DebugStream* debug, bool report) {
    const level::LevelLayout& layout = plan.layout;
    HeadlessLevel level;
    level.scene = std::make_unique<PhysicsScene>(debug);
    PhysicsScene& scene = *level.scene;
    const level::MazeMeshes maze = level::buildMazeMeshes(layout);
    addMesh(scene, maze.walls, "maze/walls", report);
    addMesh(scene, maze.floor, "maze/floor", report);
    addMesh(scene, level::buildIsland(layout), "podest", report);
    // As wide as the shipped ground: the maze stands on it whatever its size.
    addMesh(scene, level::buildGroundPlane(layout, 150.0f, 4.0f), "floor", report);
    // The player's body is made after the ground and before the bridge, and has to stay there: the
    // order in which things enter the scene is part of how it behaves, and the shipped level puts
    // its capsule before the bridge too.
    const glm::dvec3 start(plan.start);
    level.player = std::make_unique<PlayerCharacter>(
        report ? createReportedPlayerController(scene, start) : createPlayerController(scene, start),
        start);
    const level::BridgeMeshes bridge = level::buildBridge(layout);
    addMesh(scene, bridge.deck, "bridge/deck", report);
    addMesh(scene, bridge.frame, "bridge/frame", report);
    return level;
}

} // namespace vantreval
