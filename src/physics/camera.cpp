/*
 * Turns orbit angles and a distance into a camera position and view matrix, and mouse input into
 * new angles and distance. Placing the camera stores only its position and takes the rest as
 * arguments, so a caller can pass a shorter distance without losing the chosen one.
 */
#include "physics/camera.h"

#include "physics/player_character.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace vantreval {

Camera camera;

void Camera::initialise(float initialYaw, float initialPitch) {
    yaw = initialYaw;
    pitch = initialPitch;
}

glm::mat4 Camera::updateView(float orbitDistance, float orbitPitch, float orbitYaw,
                             const glm::vec3& p) {
    // With both angles 0, distance 3 and the player at the origin this gives (0, 0.25, 3).
    position = glm::vec3(p.x - orbitDistance * std::sin(orbitYaw) * std::cos(orbitPitch),
                         orbitDistance * std::sin(orbitPitch) + p.y + orbitHeight,
                         orbitDistance * std::cos(orbitYaw) * std::cos(orbitPitch) + p.z);
    // Builds the camera's own placement, yaw before pitch. The negated axes match the signs above,
    // so its -z axis points at the orbit centre; the inverse is the view matrix.
    glm::mat4 transform = glm::translate(glm::mat4(1.0f), position);
    transform = glm::rotate(transform, orbitYaw, glm::vec3(0.0f, -1.0f, 0.0f));
    transform = glm::rotate(transform, orbitPitch, glm::vec3(-1.0f, 0.0f, 0.0f));
    return glm::inverse(transform);
}

glm::mat4 Camera::updateView(float orbitDistance, float orbitPitch, float orbitYaw,
                             const PlayerCharacter& player) {
    return updateView(orbitDistance, orbitPitch, orbitYaw, player.position());
}

glm::vec3 Camera::viewDirection(const glm::mat4& view) {
    glm::mat4 cameraToWorld = glm::inverse(view);
    // The third column is the camera's +z axis in the world, and it looks along -z.
    return glm::normalize(-glm::vec3(cameraToWorld[2]));
}

void Camera::turn(double dx, double dy) {
    yaw += static_cast<float>(dx) * radiansPerPixel;
    pitch = std::clamp(pitch + static_cast<float>(dy) * radiansPerPixel, -maxPitch, maxPitch);
}

void Camera::zoom(double yOffset) {
    // From 3, one step forward gives 2.5, and five stop at 1.
    distance = std::clamp(distance - static_cast<float>(yOffset) * distancePerScrollStep,
                          minDistance, maxDistance);
}

} // namespace vantreval
