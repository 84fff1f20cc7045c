/*
 * Shortens the camera's orbit where the level is in the way. The camera is first placed at its
 * full distance, which gives the sweep its end point, and then again at the distance allowed. That
 * distance is remembered between frames so that the way back out can be eased.
 */
#include "physics/camera_obstruction.h"

#include "physics/camera.h"
#include "physics/physics_scene.h"

#include <algorithm>
#include <cmath>

namespace vantreval {

float followObstruction(float current, float allowed, float deltaTime, float returnTime) {
    // A negative current means nothing is remembered yet, so the allowed distance is taken at
    // once.
    if (current < 0.0f || allowed <= current) return allowed;
    // The exponential makes the return independent of frame rate: two frames of 0.1 s cover as
    // much as one of 0.2 s. From 1 towards 3 with both times 0.2, the step is about 0.632 and the
    // result about 2.26.
    const float step =
        returnTime > 0.0f ? 1.0f - std::exp(-std::max(deltaTime, 0.0f) / returnTime) : 1.0f;
    return current + (allowed - current) * step;
}

float CameraObstruction::distance(const PhysicsScene& scene, const glm::vec3& orbitCentre,
                                  const glm::vec3& wantedPosition, float wantedDistance,
                                  float deltaTime) {
    const float clear = scene.sweepSphere(orbitCentre, wantedPosition, probeRadius);
    // The sweep's result scales the distance: 0.5 of a wanted 3 allows 1.5.
    current_ = followObstruction(current_, clear * wantedDistance, deltaTime, returnTime);
    return current_;
}

glm::mat4 placeCamera(Camera& camera, const glm::vec3& playerCentre, CameraObstruction* obstruction,
                      const PhysicsScene* scene, float deltaTime) {
    const glm::mat4 wanted =
        camera.updateView(camera.distance, camera.pitch, camera.yaw, playerCentre);
    if (!obstruction || !scene) return wanted;
    const float allowed = obstruction->distance(*scene, Camera::orbitCentre(playerCentre),
                                                camera.position, camera.distance, deltaTime);
    // Only the position changes here; camera.distance keeps the player's zoom for the next frame's
    // sweep.
    return camera.updateView(allowed, camera.pitch, camera.yaw, playerCentre);
}

} // namespace vantreval
