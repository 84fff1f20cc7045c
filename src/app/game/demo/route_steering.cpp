#include "app/game/demo/route_steering.h"

#include "physics/camera.h"

#include <cmath>

namespace vantreval {
namespace {

constexpr float reachedDistance = 0.3f; // metres, on the ground plane

float horizontalDistance(const glm::vec3& p, glm::vec2 w) {
    return glm::length(glm::vec2(p.x, p.z) - w);
}

} // namespace

RouteSteering::RouteSteering(const DemoRoute& route) : route_(route), camera_(&camera) {}

bool RouteSteering::steer(const glm::vec3& player, InputRecord& input,
                          const std::function<void(const RouteStop&)>& onStop) {
    while (next_ < route_.waypoints.size() &&
           horizontalDistance(player, route_.waypoints[next_]) < reachedDistance) {
        for (; nextStop_ < route_.stops.size() && route_.stops[nextStop_].waypoint == next_;
             ++nextStop_)
            if (onStop) onStop(route_.stops[nextStop_]);
        ++next_;
    }
    const bool forward = !done();
    input.move = glm::vec2(0.0f, forward ? 1.0f : 0.0f);
    input.movementHeld = forward;
    if (!forward) return false;
    const glm::vec2 to = route_.waypoints[next_] - glm::vec2(player.x, player.z);
    const float yaw = std::atan2(to.x, -to.y);
    const float turn = std::remainder(yaw - camera_->yaw, 6.2831853f);
    // The camera has not turned yet this frame: the record's turn is applied
    // at the next frame's start.
    input.turn.x += turn / Camera::radiansPerPixel;
    return true;
}

} // namespace vantreval
