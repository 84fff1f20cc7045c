// The Model constructor that also builds collision lives with the physics code,
// so that src/model includes no physics header and calls no physics code:
// model.h only declares the physics types whose handles a Model keeps.
#include "model/model.h"
#include "physics/collision_builder.h"

namespace vantreval {

Model::Model(const std::string& path, PhysicsWorld* physics, PhysicsScene* scene,
             bool characterController, bool srgbTextures) {
    load(path, srgbTextures);
    buildCollision(*this, physics, scene, characterController);
}

} // namespace vantreval
