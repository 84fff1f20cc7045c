// A Model that also builds its collision: one static actor per mesh for level
// pieces, or the player's capsule for the character. Kept apart from the
// rest of the model code, which needs no physics.
#include "model/model.h"
#include "model/vertex_positions.h"
#include "physics/collision_builder.h"

#include <iostream>
#include <string>

namespace vantreval {
namespace {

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
                addReportedMeshCollision(*scene, vertexPositions(mesh.vertices), mesh.indices,
                                         model.directory + "/mesh" + std::to_string(i), i);
            if (!actor) continue;
            model.staticActors.push_back(actor);
            model.lastActor = actor;
        }
        return;
    }

    model.controller = createReportedPlayerController(*scene, characterStartPosition);
}

} // namespace

Model::Model(const std::string& path, PhysicsWorld* physics, PhysicsScene* scene,
             bool characterController, bool srgbTextures) {
    load(path, srgbTextures);
    buildCollision(*this, physics, scene, characterController);
}

} // namespace vantreval
