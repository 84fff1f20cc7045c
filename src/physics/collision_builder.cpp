#include "physics/collision_builder.h"

#include "model/model.h"
#include "physics/physics_world.h"

#include <iostream>
#include <string>

namespace vantreval {

namespace {
constexpr float collisionFriction = 0.5f;
constexpr float collisionRestitution = 0.1f;
} // namespace

namespace {
std::unique_ptr<TriangleMesh> cookVertices(const std::vector<Vertex>& vertices,
                                           const std::vector<unsigned int>& indices) {
    std::vector<float> positions;
    positions.reserve(vertices.size() * 3);
    for (const Vertex& vertex : vertices)
        positions.insert(positions.end(),
                         {vertex.position.x, vertex.position.y, vertex.position.z});
    return cookTriangleMesh(positions, indices);
}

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

btCollisionObject* addMeshCollision(PhysicsScene& scene, const std::vector<Vertex>& vertices,
                                    const std::vector<unsigned int>& indices,
                                    const std::string& name) {
    auto mesh = cookVertices(vertices, indices);
    if (!mesh) return nullptr;
    return scene.addStaticActor(std::move(mesh), name, collisionFriction, collisionRestitution);
}

CharacterController* createPlayerController(PhysicsScene& scene, const glm::dvec3& start) {
    CharacterController* controller = scene.createController(playerCapsule());
    if (controller) controller->setPosition(start);
    return controller;
}

std::vector<float> collisionConstants() {
    const CapsuleControllerDesc c = playerCapsule();
    return {c.radius, c.height, c.contactOffset, c.stepOffset, c.friction, c.restitution};
}

void buildCollision(Model& model, PhysicsWorld* physics, PhysicsScene* scene,
                    bool characterController) {
    model.physics = physics;
    model.scene = scene;
    // Friction and restitution live on each collision object, so there is no
    // material object to make; without a world there is nothing to put it in.
    if (!physics || !scene) {
        std::cerr << "Failed to create material" << std::endl;
        return;
    }

    if (!characterController) {
        for (std::size_t i = 0; i < model.meshes.size(); ++i) {
            const Mesh& mesh = model.meshes[i];
            btCollisionObject* actor =
                addReportedMeshCollision(*scene, mesh.vertices, mesh.indices,
                                         model.directory + "/mesh" + std::to_string(i), i);
            if (!actor) continue;
            model.staticActors.push_back(actor);
            model.lastActor = actor;
        }
        return;
    }

    model.controller = createReportedPlayerController(*scene, characterStartPosition);
}

btCollisionObject* addReportedMeshCollision(PhysicsScene& scene,
                                            const std::vector<Vertex>& vertices,
                                            const std::vector<unsigned int>& indices,
                                            const std::string& name, std::size_t index) {
    btCollisionObject* actor = addMeshCollision(scene, vertices, indices, name);
    std::cout << (actor ? "Triangle mesh created successfully" : "Failed to create triangle mesh")
              << std::endl;
    if (!actor) std::cerr << "Failed to create triangle mesh for mesh: " << index << std::endl;
    return actor;
}

CharacterController* createReportedPlayerController(PhysicsScene& scene, const glm::dvec3& start) {
    CharacterController* controller = createPlayerController(scene, start);
    if (!controller) std::cerr << "Failed to create character controller" << std::endl;
    return controller;
}

} // namespace vantreval
