#include "run/plan_collision.h"

#include "level/centre_geometry.h"
#include "level/maze_geometry.h"
#include "physics/collision_builder.h"

#include <string>
#include <vector>

namespace vantreval {
namespace {

void addMesh(PhysicsScene& scene, const level::MeshData& mesh, const std::string& name) {
    addMeshCollision(scene, mesh.positions, mesh.indices, name);
}

} // namespace

HeadlessLevel buildLevelFromPlan(const level::LevelPlan& plan, DebugStream* debug) {
    const level::LevelLayout& layout = plan.layout;
    HeadlessLevel level;
    level.scene = std::make_unique<PhysicsScene>(debug);
    PhysicsScene& scene = *level.scene;
    const level::MazeMeshes maze = level::buildMazeMeshes(layout);
    addMesh(scene, maze.walls, "maze/walls");
    addMesh(scene, maze.floor, "maze/floor");
    addMesh(scene, level::buildIsland(layout), "podest");
    // As wide as the shipped ground: the maze stands on it whatever its size.
    addMesh(scene, level::buildGroundPlane(layout, 150.0f, 4.0f), "floor");
    const glm::dvec3 start(plan.start);
    level.player = std::make_unique<PlayerCharacter>(createPlayerController(scene, start), start);
    const level::BridgeMeshes bridge = level::buildBridge(layout);
    addMesh(scene, bridge.deck, "bridge/deck");
    addMesh(scene, bridge.frame, "bridge/frame");
    return level;
}

} // namespace vantreval
