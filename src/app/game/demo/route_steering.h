#pragma once
// Walks a route: passes the waypoints the player has reached (reporting each
// stop on the way), turns the camera towards the next one and holds forward,
// all through the frame's input record, as a player at the keyboard would.
// The demo walks with it, and so do the tests' bot and the frame benchmark.
#include "app/game/demo/demo_route.h"
#include "run/input_record.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>

namespace vantreval {

class Camera;

class RouteSteering {
public:
    // Turns the camera the window shows, unless told to follow another run's.
    explicit RouteSteering(const DemoRoute& route);
    void followCamera(const Camera& camera) { camera_ = &camera; }

    // Sets the next frame's turn and forward movement in `input`: forward is
    // held until the route is done. Returns whether it is held.
    bool steer(const glm::vec3& player, InputRecord& input,
               const std::function<void(const RouteStop&)>& onStop = {});

    std::size_t nextWaypoint() const { return next_; }
    std::size_t nextStop() const { return nextStop_; }
    bool done() const { return next_ >= route_.waypoints.size(); }

private:
    const DemoRoute& route_;
    const Camera* camera_;
    std::size_t next_ = 0;
    std::size_t nextStop_ = 0;
};

} // namespace vantreval
