#pragma once
// Keeps the orbiting camera out of the walls, for players who switch it on
// (the camera has no obstruction test by default). A sphere a little larger
// than the near plane's corners is swept from the orbit centre towards the
// wanted camera position; the camera stops where the sphere first touches
// the level. It moves in at once, so it never ends inside a wall, and glides
// back out when the way clears again.
#include <glm/glm.hpp>

namespace vantreval {

class PhysicsScene;

// The orbit distance after `deltaTime` seconds, from `current` towards
// `allowed`: in at once, out smoothly (about 63 % of the gap in `returnTime`).
float followObstruction(float current, float allowed, float deltaTime, float returnTime);

class CameraObstruction {
public:
    // Covers the near plane's corners (0.1 away, 60 degrees high, up to 21:9 wide).
    static constexpr float probeRadius = 0.2f;
    static constexpr float returnTime = 0.2f;

    // The orbit distance for this frame: `wantedDistance`, or less where
    // something lies between `orbitCentre` and `wantedPosition` (the camera's
    // place at the wanted distance).
    float distance(const PhysicsScene& scene, const glm::vec3& orbitCentre,
                   const glm::vec3& wantedPosition, float wantedDistance, float deltaTime);

    // Forgets the last distance: the next frame starts where it is allowed.
    void reset() { current_ = -1.0f; }

private:
    float current_ = -1.0f;
};

class Camera;

// Places `camera` around the player's capsule centre at its own distance,
// pitch and yaw and returns the view matrix; with an obstruction it is kept
// out of the walls of `scene`, without one it is the plain orbit.
glm::mat4 placeCamera(Camera& camera, const glm::vec3& playerCentre, CameraObstruction* obstruction,
                      const PhysicsScene* scene, float deltaTime);

} // namespace vantreval
