/*
 * Turns indexed triangle data into static actors and sets up the player's capsule controller, both
 * inside a PhysicsScene the caller supplies. The plain functions do the work and signal failure
 * with a null pointer; the reported variants call them and add only console output. Level meshes
 * and capsule share one friction and restitution pair.
 */
#include "physics/collision_builder.h"

#include "physics/physics_scene.h"

#include <iostream>
#include <string>

namespace vantreval {

namespace {
constexpr float collisionFriction = 0.5f;
constexpr float collisionRestitution = 0.1f;
} // namespace

namespace {
// Keeps the vertex order while flattening, so the indices still fit: vertex 2 becomes floats 6 to
// 8.
std::unique_ptr<TriangleMesh> cookVertices(const std::vector<glm::vec3>& points,
                                           const std::vector<unsigned int>& indices) {
    std::vector<float> positions;
    positions.reserve(points.size() * 3);
    for (const glm::vec3& p : points)
        positions.insert(positions.end(), {p.x, p.y, p.z});
    return cookTriangleMesh(positions, indices);
}

// The slope limit stays at the struct's default, 0.707, the cosine of about 45 degrees.
CapsuleControllerDesc playerCapsule() {
    CapsuleControllerDesc desc;
    desc.radius = player::capsuleRadius;
    desc.height = player::capsuleHeight;
    desc.contactOffset = player::contactOffset;
    desc.stepOffset = player::stepOffset;
    desc.friction = collisionFriction;
    desc.restitution = collisionRestitution;
    return desc;
}
} // namespace

btCollisionObject* addMeshCollision(PhysicsScene& scene, const std::vector<glm::vec3>& positions,
                                    const std::vector<unsigned int>& indices,
                                    const std::string& name) {
    auto mesh = cookVertices(positions, indices);
    // Leaves before the scene is touched, so a failed mesh adds no actor.
    if (!mesh) return nullptr;
    return scene.addStaticActor(std::move(mesh), name, collisionFriction, collisionRestitution);
}

CharacterController* createPlayerController(PhysicsScene& scene, const glm::dvec3& start) {
    CharacterController* controller = scene.createController(playerCapsule());
    // Moves only the capsule centre; the actor follows at the scene's next step.
    if (controller) controller->setPosition(start);
    return controller;
}

std::vector<float> collisionConstants() {
    const CapsuleControllerDesc c = playerCapsule();
    // The values carry no labels, so their order is part of the result.
    return {c.radius, c.height, c.contactOffset, c.stepOffset, c.friction, c.restitution};
}

btCollisionObject* addReportedMeshCollision(PhysicsScene& scene,
                                            const std::vector<glm::vec3>& positions,
                                            const std::vector<unsigned int>& indices,
                                            const std::string& name, std::size_t index) {
    btCollisionObject* actor = addMeshCollision(scene, positions, indices, name);
    std::cout << (actor ? "Triangle mesh created successfully" : "Failed to create triangle mesh")
              << std::endl;
    // A failure shows on both streams, but only this line tells which mesh it was.
    if (!actor) std::cerr << "Failed to create triangle mesh for mesh: " << index << std::endl;
    return actor;
}

CharacterController* createReportedPlayerController(PhysicsScene& scene, const glm::dvec3& start) {
    CharacterController* controller = createPlayerController(scene, start);
    if (!controller) std::cerr << "Failed to create character controller" << std::endl;
    return controller;
}

} // namespace vantreval
