#pragma once
// The one collision scene of the game: static triangle-mesh actors built from
// the level models and the player's capsule controller. There are no dynamic
// bodies, so a step of the scene brings the controller's actor up to date and
// reports to the debug stream.
#include "physics/character_controller.h"
#include "physics/triangle_mesh.h"

#include <memory>
#include <string>
#include <vector>

class btCollisionObject;
class btCollisionWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;

namespace vantreval {

class DebugStream;

class PhysicsScene {
public:
    // `debug` may be null; when set it must outlive the scene.
    explicit PhysicsScene(DebugStream* debug = nullptr);
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;
    ~PhysicsScene();

    // Inserts a static actor at the mesh's own coordinates; the scene keeps the
    // mesh. `name` identifies it on the debug stream.
    btCollisionObject* addStaticActor(std::unique_ptr<TriangleMesh> mesh, const std::string& name,
                                      float friction, float restitution);
    CharacterController* createController(const CapsuleControllerDesc& desc);

    // Nothing here moves by itself, so a step integrates nothing: it brings
    // each controller's actor to its capsule and, while a debug listener is
    // connected, streams `elapsed`, the poses, contacts and sweeps to it.
    void simulate(float elapsed);
    // Whether a step ran since the last call. `block` is ignored: `simulate`
    // has finished its work before it returns.
    bool fetchResults(bool block);

    // Sweeps a sphere of `radius` from `from` to `to` through the static
    // actors (controllers are not met) and returns the share of the way it
    // travels before it touches one: 1 when the way is clear.
    float sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius) const;

    btCollisionWorld& collisionWorld() { return *world_; }
    std::size_t staticActorCount() const { return staticActors_.size(); }
    const std::vector<std::unique_ptr<CharacterController>>& controllers() const {
        return controllers_;
    }

private:
    struct StaticActor;

    DebugStream* debug_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::vector<std::unique_ptr<StaticActor>> staticActors_;
    std::vector<std::unique_ptr<CharacterController>> controllers_;
    bool stepPending_ = false;
};

} // namespace vantreval
