/*
 * Chooses, frame by frame, between the player's record and one of its own. While the demo steers,
 * the route steering fills a fresh record and the easing then tones down its turn and its pace;
 * the first press ends that for good.
 */
#include "app/game/demo/demo_source.h"

#include "app/game/demo/turn_easing.h"
#include "physics/camera.h"

#include <ostream>

namespace vantreval {

DemoSource::DemoSource(FrameSource& player, DemoRoute route,
                       std::function<glm::vec3()> playerPosition, std::ostream& messages,
                       std::function<bool()> won)
    : player_(player), route_(std::move(route)), playerPosition_(std::move(playerPosition)),
      won_(std::move(won)), messages_(messages) {
    messages_ << "Demo: the adventurer plays by itself; press any key, mouse button or pad button "
                 "to take over."
              << std::endl;
}

InputRecord DemoSource::takeInput(const GameClock& clock) {
    InputRecord players = player_.takeInput(clock);
    if (!steering_) return players;
    if (players.anyPress) {
        steering_ = false;
        messages_ << "Demo over: the player has taken over." << std::endl;
        return players;
    }
    InputRecord record;
    record.demo = true;
    // After the win the record is handed over without steering, so the adventurer neither turns
    // nor walks.
    if (won_ && won_()) return record;
    walk_.steer(playerPosition_(), record);
    // The steering writes its turn in mouse pixels and the easing works in radians, hence the
    // conversion here and back. The fresh record holds no other turn, so the whole of it may be
    // replaced.
    const EasedTurn eased =
        easeTurn(static_cast<float>(record.turn.x) * Camera::radiansPerPixel, clock.realDelta);
    record.turn.x = eased.turn / Camera::radiansPerPixel;
    record.move.y *= eased.forward;
    return record;
}

} // namespace vantreval
