/*
 * Owns the Bullet collision world with its static actors and controllers, and answers sphere
 * sweeps against the static ones. simulate brings the controllers' actors up to date, reports to
 * the debug stream and sets stepPending_, which fetchResults reads and clears. Controllers have to
 * move before simulate for their new pose and contacts to appear in that step. The world holds raw
 * pointers to the actors, which dictates the order of teardown.
 */
#include "physics/physics_scene.h"

#include "physics/debug_stream.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cstdio>

namespace vantreval {

namespace {

// snprintf returns the length the full text would have had, so 300 clamps to the 255 characters
// that fit before the terminator; an error gives an empty line.
std::string formatLine(const char* format, auto... values) {
    char buffer[256];
    int length = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, static_cast<std::size_t>(std::clamp(length, 0, 255)));
}

// Spaces separate the stream's fields, so "old door/mesh0" goes out as "old_door/mesh0", and an
// empty name still fills its field.
std::string streamName(std::string name) {
    for (char& c : name)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = '_';
    return name.empty() ? std::string("unnamed") : name;
}

} // namespace

// Allocated singly because the world and the callers keep the address of object, which must not
// change when the list grows. mesh is declared first so that it outlives the object using its
// shape.
struct PhysicsScene::StaticActor {
    std::unique_ptr<TriangleMesh> mesh;
    btCollisionObject object;
};

PhysicsScene::PhysicsScene(DebugStream* debug)
    : debug_(debug), configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(),
                                                configuration_.get())) {
    // Static actors never move, so their bounds are computed once on insertion.
    world_->setForceUpdateAllAabbs(false);
}

// Actors leave while the world still exists; its destructor would otherwise visit objects already
// destroyed with staticActors_.
PhysicsScene::~PhysicsScene() {
    controllers_.clear();
    for (auto& actor : staticActors_)
        world_->removeCollisionObject(&actor->object);
}

btCollisionObject* PhysicsScene::addStaticActor(std::unique_ptr<TriangleMesh> mesh,
                                                const std::string& name, float friction,
                                                float restitution) {
    if (!mesh) return nullptr;
    auto actor = std::make_unique<StaticActor>();
    actor->mesh = std::move(mesh);
    btCollisionObject& object = actor->object;
    object.setCollisionShape(&actor->mesh->shape());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object.setFriction(friction);
    object.setRestitution(restitution);
    object.setUserPointer(actor->mesh.get());
    // Static actors meet only moving things, never each other.
    world_->addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter);
    if (debug_ && debug_->connected()) {
        glm::vec3 lo = actor->mesh->boundsMin(), hi = actor->mesh->boundsMax();
        debug_->writeLine(formatLine("actor %s %zu %g %g %g %g %g %g", streamName(name).c_str(),
                                     actor->mesh->triangleCount(), lo.x, lo.y, lo.z, hi.x, hi.y,
                                     hi.z));
        debug_->flush();
    }
    staticActors_.push_back(std::move(actor));
    return &object;
}

CharacterController* PhysicsScene::createController(const CapsuleControllerDesc& desc) {
    // Written as negations so that NaN is refused too; a height of 0 passes and makes the capsule
    // a sphere.
    if (!(desc.radius > 0.0f) || !(desc.height >= 0.0f) || !(desc.contactOffset >= 0.0f))
        return nullptr;
    controllers_.push_back(std::make_unique<CharacterController>(*world_, desc));
    return controllers_.back().get();
}

float PhysicsScene::sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius) const {
    const btVector3 start(from.x, from.y, from.z);
    const btVector3 end(to.x, to.y, to.z);
    if (start.distance2(end) <= 0.0f || !(radius > 0.0f)) return 1.0f;
    btSphereShape sphere(radius);
    btCollisionWorld::ClosestConvexResultCallback callback(start, end);
    callback.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
    btTransform startPose, endPose;
    startPose.setIdentity();
    endPose.setIdentity();
    startPose.setOrigin(start);
    endPose.setOrigin(end);
    world_->convexSweepTest(&sphere, startPose, endPose, callback);
    // A sphere of radius 1 going from x = 0 to 10 towards a wall at x = 6 touches it with its
    // centre near 5, which gives about 0.5.
    return callback.hasHit() ? std::clamp(callback.m_closestHitFraction, 0.0f, 1.0f) : 1.0f;
}

void PhysicsScene::simulate(float elapsed) {
    // Read once per step: if the listener is dropped midway, the remaining writeLine calls return
    // at once.
    const bool streaming = debug_ && debug_->connected();
    if (streaming) debug_->writeLine(formatLine("step %g", elapsed));
    for (auto& controller : controllers_) {
        controller->updateActorPose();
        if (!streaming) continue;
        glm::dvec3 p = controller->position();
        // Nine digits keep 1234.5678 whole, where %g would write 1234.57.
        debug_->writeLine(formatLine("controller %.9g %.9g %.9g", p.x, p.y, p.z));
        for (const auto& c : controller->lastContacts())
            debug_->writeLine(formatLine("contact %g %g %g %g %g %g", c.point.x, c.point.y,
                                         c.point.z, c.normal.x, c.normal.y, c.normal.z));
        for (const auto& s : controller->lastSweeps())
            debug_->writeLine(formatLine("sweep %g %g %g %g %g %g %g", s.from.x, s.from.y, s.from.z,
                                         s.to.x, s.to.y, s.to.z, s.fraction));
    }
    if (streaming) {
        debug_->writeLine("end");
        debug_->flush();
    }
    stepPending_ = true;
}

bool PhysicsScene::fetchResults(bool /*block*/) {
    // Two steps before one call still give a single true, and the next call gives false.
    bool done = stepPending_;
    stepPending_ = false;
    return done;
}

} // namespace vantreval
