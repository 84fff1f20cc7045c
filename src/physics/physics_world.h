#pragma once
// The process-wide physics: the debug stream and the one scene. Start-up
// initialises it once before the first Model with collision is built; it is
// never torn down while the game runs.
#include "physics/debug_stream.h"
#include "physics/physics_scene.h"

#include <memory>

namespace vantreval {

class PhysicsWorld {
public:
    // Makes the one attempt to reach a debug listener (10 ms at most, silent
    // when nobody listens), then creates the scene. A second call does nothing.
    void initialise(std::uint16_t debugPort = debugStreamPort);

    // A new, empty scene in place of the last run's: a run re-simulates
    // exactly only in a world that holds nothing from before. Whatever
    // pointed into the old scene must be gone.
    void startFresh();

    bool initialised() const { return scene_ != nullptr; }
    PhysicsScene* scene() const { return scene_.get(); }
    DebugStream& debugStream() { return debugStream_; }

private:
    DebugStream debugStream_;
    std::unique_ptr<PhysicsScene> scene_;
};

// The game's physics world.
extern PhysicsWorld physicsWorld;

} // namespace vantreval
