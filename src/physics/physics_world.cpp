/*
 * Builds the scene on a debug stream that stays in place when the scene is replaced.
 */
#include "physics/physics_world.h"

namespace vantreval {

PhysicsWorld physicsWorld;

void PhysicsWorld::initialise(std::uint16_t debugPort) {
    if (scene_) return;
    debugStream_.connect(debugPort);
    scene_ = std::make_unique<PhysicsScene>(&debugStream_);
}

void PhysicsWorld::startFresh() {
    if (!scene_) {
        initialise();
        return;
    }
    // Destroyed first, so two scenes never share the stream.
    scene_.reset();
    scene_ = std::make_unique<PhysicsScene>(&debugStream_);
}

} // namespace vantreval
