#pragma once
// The third-person camera orbiting a point 0.25 above the player's capsule
// centre: the mouse turns it (yaw, pitch), the scroll wheel sets its distance.
#include <glm/glm.hpp>

namespace vantreval {

class PlayerCharacter;

class Camera {
public:
    static constexpr float maxPitch = 1.5533431f; // 89 degrees
    static constexpr float minDistance = 1.0f;
    static constexpr float maxDistance = 3.0f;
    static constexpr float radiansPerPixel = 0.005f;
    static constexpr float distancePerScrollStep = 0.5f;
    // The orbit centre's height above the player's capsule centre.
    static constexpr float orbitHeight = 0.25f;

    // The point the camera orbits and looks at.
    static glm::vec3 orbitCentre(const glm::vec3& playerCentre) {
        return playerCentre + glm::vec3(0.0f, orbitHeight, 0.0f);
    }

    // The starting angles; the distance keeps its 3. The projection is the
    // window's, not the camera's (it follows the window's size).
    void initialise(float yaw, float pitch);

    // Places the camera around the player (its `position` changes: an update,
    // called on the frame's update lines only) and returns the view matrix.
    glm::mat4 updateView(float distance, float pitch, float yaw, const PlayerCharacter& player);
    // The same around a capsule centre given directly.
    glm::mat4 updateView(float distance, float pitch, float yaw, const glm::vec3& playerCentre);

    // World-space unit vector along which a camera with this view looks.
    static glm::vec3 viewDirection(const glm::mat4& view);

    // Input: cursor motion in pixels turns the camera (moving down raises the
    // pitch), scroll steps move it nearer (positive) or farther.
    void turn(double dx, double dy);
    void zoom(double yOffset);

    float distance = 3.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
    glm::vec3 position{0.0f};
};

// The game's one camera.
extern Camera camera;

} // namespace vantreval
