/*
 * Turns a model into collision in one of two ways: a static actor for each mesh that cooks, or one
 * capsule controller and no mesh actors. The scene owns what is built, and the model keeps plain
 * pointers to it. A failure is printed and that piece skipped, so the model's controller can be
 * null or its actor list short.
 */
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

std::unique_ptr<TriangleMesh> cookTriangleMesh(const Mesh& mesh) {
    std::vector<float> positions;
    positions.reserve(mesh.vertices.size() * 3);
    for (const Vertex& vertex : mesh.vertices)
        positions.insert(positions.end(),
                         {vertex.position.x, vertex.position.y, vertex.position.z});
    // Each vertex becomes three floats, so index 4 finds its x, y and z at 12, 13 and 14; leaving
    // out a vertex would shift the later ones.
    auto cooked = cookTriangleMesh(positions, mesh.indices);
    std::cout << (cooked ? "Triangle mesh created successfully" : "Failed to create triangle mesh")
              << std::endl;
    return cooked;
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
            auto mesh = cookTriangleMesh(model.meshes[i]);
            if (!mesh) {
                std::cerr << "Failed to create triangle mesh for mesh: " << i << std::endl;
                // The other meshes still get actors, so positions in staticActors may not match
                // those in meshes; the actor's name keeps the mesh's number.
                continue;
            }
            btCollisionObject* actor = scene->addStaticActor(
                std::move(mesh), model.directory + "/mesh" + std::to_string(i), collisionFriction,
                collisionRestitution);
            model.staticActors.push_back(actor);
            model.lastActor = actor;
        }
        return;
    }

    // slopeLimit keeps its default cosine of 0.707, about 45 degrees; setPosition below supplies
    // the start position.
    CapsuleControllerDesc desc;
    desc.radius = player::capsuleRadius;
    desc.height = player::capsuleHeight;
    desc.contactOffset = player::contactOffset;
    desc.stepOffset = player::stepOffset;
    desc.friction = collisionFriction;
    desc.restitution = collisionRestitution;
    model.controller = scene->createController(desc);
    if (model.controller)
        model.controller->setPosition(characterStartPosition);
    else
        std::cerr << "Failed to create character controller" << std::endl;
}

} // namespace vantreval
