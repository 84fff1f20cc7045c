#pragma once
// Small collision levels built in code for the physics tests.
#include "physics/physics_scene.h"
#include "physics/player_character.h"
#include "physics/triangle_mesh.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace vantreval::testing {

struct MeshData {
    std::vector<float> positions;
    std::vector<unsigned int> indices;

    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        auto base = static_cast<unsigned int>(positions.size() / 3);
        for (glm::vec3 v : {a, b, c, d})
            positions.insert(positions.end(), {v.x, v.y, v.z});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Axis-aligned box, all six faces.
    void box(glm::vec3 lo, glm::vec3 hi) {
        glm::vec3 p[8];
        for (int i = 0; i < 8; ++i)
            p[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        quad(p[0], p[1], p[3], p[2]); // -z
        quad(p[4], p[6], p[7], p[5]); // +z
        quad(p[0], p[2], p[6], p[4]); // -x
        quad(p[1], p[5], p[7], p[3]); // +x
        quad(p[0], p[4], p[5], p[1]); // -y
        quad(p[2], p[3], p[7], p[6]); // +y
    }
};

inline constexpr float frame = 1.0f / 60.0f;

class TestLevel {
public:
    TestLevel() = default;

    btCollisionObject* add(const MeshData& data, const std::string& name = "piece") {
        return scene.addStaticActor(cookTriangleMesh(data.positions, data.indices), name, 0.5f,
                                    0.1f);
    }
    btCollisionObject* box(glm::vec3 lo, glm::vec3 hi) {
        MeshData data;
        data.box(lo, hi);
        return add(data, "box");
    }
    // A floor slab whose top is at y = 0.
    btCollisionObject* floor(float halfSize = 50.0f) {
        return box({-halfSize, -1.0f, -halfSize}, {halfSize, 0.0f, halfSize});
    }
    // A plane rising along +x from (x0, 0) at `degrees`, spanning z in [-5, 5].
    btCollisionObject* ramp(float x0, float degrees, float length = 10.0f) {
        float rise = length * std::tan(glm::radians(degrees));
        MeshData data;
        data.quad({x0, 0, -5}, {x0, 0, 5}, {x0 + length, rise, 5}, {x0 + length, rise, -5});
        return add(data, "ramp");
    }

    CharacterController& controllerAt(glm::dvec3 centre) {
        CapsuleControllerDesc desc;
        desc.position = centre;
        controller = scene.createController(desc);
        return *controller;
    }

    // Moves for `frames` frames of `dt` seconds with a constant horizontal
    // velocity while gravity pulls, as a walking player does. Returns the last flags.
    CollisionFlags walk(glm::vec3 velocity, int frames, float dt = frame) {
        CollisionFlags flags = 0;
        for (int i = 0; i < frames; ++i) {
            if (airborne) fallSpeed -= 9.81f * dt;
            flags = controller->move(velocity * dt + glm::vec3(0, fallSpeed * dt, 0), 0.001f, dt);
            airborne = !(flags & CollisionDown);
            if (!airborne) fallSpeed = 0.0f;
            scene.simulate(dt);
            scene.fetchResults(true);
        }
        return flags;
    }

    // Deepest overlap of the real (not grown) capsule with the level; 0 when clear.
    float deepestPenetration() {
        btCapsuleShape shape(controller->radius(), controller->height());
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        glm::vec3 c = glm::vec3(controller->position());
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        struct Deepest : btCollisionWorld::ContactResultCallback {
            float depth = 0.0f;
            btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                depth = std::max(depth, -static_cast<float>(p.getDistance()));
                return 0;
            }
        } deepest;
        deepest.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
        scene.collisionWorld().contactTest(&probe, deepest);
        return deepest.depth;
    }

    PhysicsScene scene;
    CharacterController* controller = nullptr;
    float fallSpeed = 0.0f;
    bool airborne = true;
};

// Height of a jump from the ground: the jump speed squared over twice gravity.
inline constexpr float jumpHeight =
    player::jumpSpeed * player::jumpSpeed / (2.0f * player::gravity);

// The controls the movement keys W, A, S, D and Space give.
inline PlayerControls keyControls(bool w, bool a, bool s, bool d, bool space = false) {
    auto axis = [](bool negative, bool positive) {
        return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    };
    return {{axis(a, d), axis(s, w)}, space};
}

// Runs the player's update for `frames` frames of `dt` seconds with `keys`
// held, stepping the scene as the game does; `each` sees the player after
// every frame.
template <typename Each>
void play(PlayerCharacter& player, PhysicsScene& scene, const PlayerControls& keys,
          const glm::vec3& view, float dt, int frames, Each each) {
    for (int i = 0; i < frames; ++i) {
        player.update(keys, dt, view, false);
        scene.simulate(dt);
        scene.fetchResults(true);
        each(player);
    }
}

} // namespace vantreval::testing
