#include "physics/character_controller.h"

#include "physics/triangle_mesh.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>
#include <cmath>

namespace vantreval {

namespace {

// Distance kept from a hit surface after each sweep, so that the next sweep
// never starts touching it (Bullet's sweeps resolve distances to about 1e-3).
constexpr float skin = 0.01f;
// Hits within this distance of the closest one count as touched together.
constexpr float tieDistance = 2e-3f;
// How far below the feet ground still counts as standing on it.
constexpr float groundProbe = 0.05f;
// A step counts as climbed within this much over the step offset.
constexpr float stepTolerance = 0.02f;
// Overlaps of the grown capsule up to this depth are left alone.
constexpr float penetrationTolerance = 0.005f;
// Slide remainders shorter than this are dropped. Far below a frame's motion
// along a wall met almost head-on (0.15 mm at 0.5 degrees and 144 frames per
// second), so the slide keeps its speed at any frame rate.
constexpr float slideMinimum = 1e-5f;
// A contact normal within about 3 degrees of the touched face's normal is a
// contact on the face: the face's exact normal replaces Bullet's, which is
// off by up to a few hundredths and would tilt walls and creep along them.
constexpr float onFace = 0.9986f;
constexpr int maxSlideIterations = 8;
constexpr int maxRecoveryIterations = 4;
constexpr float tiny = 1e-6f;

btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btTransform capsuleAt(const glm::vec3& centre) {
    return btTransform(btQuaternion::getIdentity(), toBullet(centre));
}

// Face normal of the triangle a hit touched, turned towards `towards`; the
// contact normal itself when the hit shape has no triangles of ours.
glm::vec3 touchedFaceNormal(const btCollisionObject* object,
                            const btCollisionWorld::LocalShapeInfo* shapeInfo,
                            const glm::vec3& towards) {
    if (!shapeInfo || object->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return towards;
    auto* mesh = static_cast<const TriangleMesh*>(object->getUserPointer());
    if (!mesh || shapeInfo->m_triangleIndex < 0 ||
        static_cast<std::size_t>(shapeInfo->m_triangleIndex) >= mesh->triangleCount())
        return towards;
    glm::vec3 face = toGlm(object->getWorldTransform().getBasis() *
                           toBullet(mesh->faceNormal(shapeInfo->m_triangleIndex)));
    if (glm::dot(face, face) < 0.5f) return towards;
    return glm::dot(face, towards) < 0.0f ? -face : face;
}

// Collects the closest hit of a sweep and the hits tied with it; ignores
// surfaces the capsule is leaving.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    struct Candidate {
        float fraction;
        glm::vec3 normal;
        glm::vec3 point;
        glm::vec3 face;
    };

    SweepCallback(const glm::vec3& direction, float tieFraction)
        : direction(direction), tieFraction(tieFraction) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        glm::vec3 n = toGlm(normal.normalized());
        glm::vec3 face = touchedFaceNormal(result.m_hitCollisionObject, result.m_localShapeInfo, n);
        if (glm::dot(n, face) > onFace) n = face;
        if (glm::dot(n, direction) > -tiny) return m_closestHitFraction;
        candidates.push_back({result.m_hitFraction, n, toGlm(result.m_hitPointLocal), face});
        best = std::min(best, static_cast<float>(result.m_hitFraction));
        m_closestHitFraction = std::min(1.0f, best + tieFraction);
        return m_closestHitFraction;
    }

    glm::vec3 direction;
    float tieFraction;
    float best = 1.0f;
    std::vector<Candidate> candidates;
};

// Finds the deepest overlap of the query capsule and the way out of it.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    explicit PenetrationCallback(const btCollisionObject* self) : self(self) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int, const btCollisionObjectWrapper*, int, int) override {
        float distance = point.getDistance();
        if (distance < deepest) {
            deepest = distance;
            glm::vec3 n = toGlm(point.m_normalWorldOnB);
            bool selfFirst = first->getCollisionObject() == self;
            normal = selfFirst ? n : -n;
            where = toGlm(selfFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        }
        return 0;
    }

    const btCollisionObject* self;
    float deepest = 0.0f;
    glm::vec3 normal{};
    glm::vec3 where{}; // on the geometry
};

} // namespace

struct CharacterController::Hit {
    float fraction = 1.0f;
    glm::vec3 normal{};  // contact normal, pointing towards the capsule
    glm::vec3 support{}; // most upright face touched: decides whether it can be stood on
    glm::vec3 point{};
};

CharacterController::CharacterController(btCollisionWorld& world, const CapsuleControllerDesc& desc)
    : world_(world), desc_(desc), actorShape_(desc.radius, desc.height),
      sweepShape_(desc.radius + desc.contactOffset, desc.height), position_(desc.position) {
    actor_.setCollisionShape(&actorShape_);
    actor_.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    actor_.setFriction(desc.friction);
    actor_.setRestitution(desc.restitution);
    actor_.setUserPointer(this);
    updateActorPose();
    // The actor marks the capsule's place; the controller's own queries do the colliding.
    world_.addCollisionObject(&actor_, btBroadphaseProxy::CharacterFilter, 0);
    filterMask_ = btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::CharacterFilter;
}

CharacterController::~CharacterController() {
    world_.removeCollisionObject(&actor_);
}

void CharacterController::setPosition(const glm::dvec3& centre) {
    position_ = centre;
}

glm::dvec3 CharacterController::footPosition() const {
    double below = desc_.height * 0.5 + desc_.radius + desc_.contactOffset;
    return position_ - glm::dvec3(upDirection) * below;
}

glm::vec3 CharacterController::actorPosition() const {
    return toGlm(actor_.getWorldTransform().getOrigin());
}

void CharacterController::updateActorPose() {
    actor_.setWorldTransform(capsuleAt(glm::vec3(position_)));
    if (actor_.getBroadphaseHandle()) world_.updateSingleAabb(&actor_);
}

bool CharacterController::walkable(const glm::vec3& normal) const {
    return glm::dot(normal, upDirection) >= desc_.slopeLimit;
}

bool CharacterController::standsOn(const Hit& hit, const glm::vec3& climb) const {
    // Ground is what the contact itself allows standing on: a face within the
    // slope limit, or an edge met close enough under the capsule's bottom.
    if (walkable(hit.normal)) return true;
    // Steeper edges hold the capsule only while it climbs onto a step: the
    // edge lies ahead of the walk, within the step offset of the feet, with
    // ground behind it. Anywhere else (a rim left behind, beside, or a wall)
    // the capsule slides off.
    glm::vec3 across = hit.normal - upDirection * glm::dot(hit.normal, upDirection);
    return glm::dot(across, climb) < 0.0f && walkable(hit.support) &&
           glm::dot(hit.point, upDirection) <= supportLimit_;
}

bool CharacterController::sweep(const glm::vec3& from, const glm::vec3& delta, Hit& hit) {
    float length = glm::length(delta);
    SweepCallback callback(delta / length, tieDistance / length);
    callback.m_collisionFilterMask = filterMask_;
    world_.convexSweepTest(&sweepShape_, capsuleAt(from), capsuleAt(from + delta), callback);
    sweeps_.push_back({from, from + delta, callback.best});
    if (callback.candidates.empty() || callback.best >= 1.0f) return false;

    hit = Hit{};
    hit.fraction = callback.best;
    float supportUp = -2.0f;
    for (const auto& candidate : callback.candidates) {
        if (candidate.fraction > callback.best + callback.tieFraction) continue;
        if (candidate.fraction == callback.best) {
            hit.normal = candidate.normal;
            hit.point = candidate.point;
        }
        float up = glm::dot(candidate.face, upDirection);
        if (up > supportUp) {
            supportUp = up;
            hit.support = candidate.face;
        }
    }
    return true;
}

glm::vec3 CharacterController::slide(glm::vec3 position, glm::vec3 delta, Pass pass,
                                     Attempt& attempt) {
    const glm::vec3 intended = delta;
    glm::vec3 planes[maxSlideIterations];
    int planeCount = 0;
    for (int iteration = 0; iteration < maxSlideIterations; ++iteration) {
        float length = glm::length(delta);
        if (length < slideMinimum) break;
        Hit hit;
        if (!sweep(position, delta, hit)) {
            position += delta;
            break;
        }
        glm::vec3 direction = delta / length;
        float approach = std::max(-glm::dot(direction, hit.normal), 1e-3f);
        float travel = std::max(0.0f, hit.fraction * length - skin / approach);
        position += direction * travel;
        contacts_.push_back({hit.point, hit.normal});

        glm::vec3 plane = hit.normal;
        float normalUp = glm::dot(hit.normal, upDirection);
        if (pass == Pass::Up) {
            attempt.flags |= CollisionUp;
            break; // a ceiling ends the rise
        }
        if (pass == Pass::Down) {
            if (standsOn(hit, attempt.climb)) {
                attempt.flags |= CollisionDown;
                break; // landed
            }
            attempt.steepSupport = true; // too steep to stand on: slide down it
        } else {
            attempt.flags |= CollisionSides;
            // Walking never climbs what is too steep: treat it as a wall.
            if (!walkable(hit.normal)) {
                glm::vec3 horizontal = hit.normal - upDirection * normalUp;
                if (glm::length(horizontal) > 1e-4f) plane = glm::normalize(horizontal);
            }
        }

        glm::vec3 remaining = direction * (length - travel);
        remaining -= plane * glm::dot(remaining, plane);
        // Keep out of the planes met before: in a crease move only along it.
        for (int i = 0; i < planeCount; ++i) {
            if (glm::dot(remaining, planes[i]) >= -tiny) continue;
            glm::vec3 crease = glm::cross(plane, planes[i]);
            float creaseLength = glm::length(crease);
            if (creaseLength < 1e-4f) {
                remaining = glm::vec3(0.0f);
            } else {
                crease /= creaseLength;
                remaining = crease * glm::dot(remaining, crease);
            }
            break;
        }
        // Never turn back against the intended motion: that is what jitters.
        if (glm::dot(remaining, intended) <= 0.0f) break;
        planes[planeCount++] = plane;
        delta = remaining;
    }
    return position;
}

CharacterController::Attempt CharacterController::attemptMove(const glm::vec3& start,
                                                              const glm::vec3& side, float vertical,
                                                              float step) {
    Attempt attempt;
    if (step > 0.0f) attempt.climb = glm::normalize(side);
    glm::vec3 position = start;
    float rise = std::max(vertical, 0.0f) + step;
    if (rise > 0.0f) position = slide(position, upDirection * rise, Pass::Up, attempt);
    position = slide(position, side, Pass::Side, attempt);
    // Go back down by all that was gained over the intended vertical motion
    // (the step, a slide up an edge) and then by the intended fall.
    float drop = glm::dot(position - start, upDirection) - vertical;
    if (drop > 0.0f) position = slide(position, -upDirection * drop, Pass::Down, attempt);
    attempt.position = position;
    return attempt;
}

glm::vec3 CharacterController::recoverFromPenetration(glm::vec3 position) {
    btCollisionObject probe;
    probe.setCollisionShape(&sweepShape_);
    for (int iteration = 0; iteration < maxRecoveryIterations; ++iteration) {
        probe.setWorldTransform(capsuleAt(position));
        PenetrationCallback callback(&probe);
        callback.m_collisionFilterMask = filterMask_;
        world_.contactTest(&probe, callback);
        if (callback.deepest > -penetrationTolerance) break;
        position += callback.normal * (-callback.deepest + skin);
        contacts_.push_back({callback.where, callback.normal});
    }
    return position;
}

CollisionFlags CharacterController::move(const glm::vec3& displacement, float minDistance,
                                         float /*elapsed*/, const ControllerFilters& filters) {
    contacts_.clear();
    sweeps_.clear();
    filterMask_ = (filters.staticObjects ? btBroadphaseProxy::StaticFilter : 0) |
                  (filters.otherObjects
                       ? btBroadphaseProxy::AllFilter &
                             ~(btBroadphaseProxy::StaticFilter | btBroadphaseProxy::CharacterFilter)
                       : 0);

    const glm::vec3 origin = glm::vec3(position_);
    const glm::vec3 start = recoverFromPenetration(origin);
    supportLimit_ = glm::dot(start, upDirection) -
                    (desc_.height * 0.5f + desc_.radius + desc_.contactOffset) + desc_.stepOffset +
                    stepTolerance;
    const float vertical = glm::dot(displacement, upDirection);
    glm::vec3 side = displacement - upDirection * vertical;
    const bool moving = glm::length(displacement) >= minDistance;
    if (glm::length(side) < std::max(minDistance, tiny)) side = glm::vec3(0.0f);

    Attempt attempt;
    attempt.position = start;
    if (moving) {
        // Step up while walking, not while rising (a jump).
        float step = side != glm::vec3(0.0f) && vertical <= 0.0f ? desc_.stepOffset : 0.0f;
        attempt = attemptMove(start, side, vertical, step);
        bool climbedTooHigh =
            glm::dot(attempt.position - start, upDirection) > step + stepTolerance;
        if (step > 0.0f && (attempt.steepSupport || climbedTooHigh))
            attempt = attemptMove(start, side, vertical, 0.0f);
    }

    // Standing still or walking level: is there ground right under the feet?
    if (!(attempt.flags & CollisionDown) && vertical <= 0.0f) {
        Hit hit;
        glm::vec3 probe = -upDirection * groundProbe;
        if (sweep(attempt.position, probe, hit) && standsOn(hit, glm::vec3(0.0f))) {
            attempt.flags |= CollisionDown;
            contacts_.push_back({hit.point, hit.normal});
            float approach = std::max(glm::dot(hit.normal, upDirection), 1e-3f);
            float travel = std::max(0.0f, hit.fraction * groundProbe - skin / approach);
            attempt.position += probe / groundProbe * travel;
        }
    }

    position_ += glm::dvec3(attempt.position - origin);
    return attempt.flags;
}

} // namespace vantreval
