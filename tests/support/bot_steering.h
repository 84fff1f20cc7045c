#pragma once
// Walks a BotRoute: passes the waypoints the player has reached (reporting
// each stop on the way), turns the camera towards the next one, and says
// whether to hold the forward key. Shared by the bot playthrough and the
// frame benchmark so both walk the same way.
#include "app/frame_source.h"
#include "support/bot_route.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>

namespace vantreval::testing {

// A clock and held keys the caller sets frame by frame.
class ScriptedSource : public FrameSource {
public:
    float now() override { return time; }
    MovementKeys movementKeys() override { return keys; }
    float time = 100.0f;
    MovementKeys keys;
};

class BotSteering {
public:
    explicit BotSteering(const BotRoute& route) : route_(route) {}

    // Returns whether forward is to be held (false once the route is done).
    bool steer(const glm::vec3& player, const std::function<void(const RouteStop&)>& onStop = {});

    std::size_t nextWaypoint() const { return next_; }
    std::size_t nextStop() const { return nextStop_; }
    bool done() const { return next_ >= route_.waypoints.size(); }

private:
    const BotRoute& route_;
    std::size_t next_ = 0;
    std::size_t nextStop_ = 0;
};

} // namespace vantreval::testing
