#include "app/game/demo/demo_source.h"

#include <ostream>

namespace vantreval {

DemoSource::DemoSource(FrameSource& player, DemoRoute route,
                       std::function<glm::vec3()> playerPosition, std::ostream& messages)
    : player_(player), route_(std::move(route)), playerPosition_(std::move(playerPosition)),
      messages_(messages) {
    messages_ << "Demo: the adventurer plays by itself; press any key or mouse button to take over."
              << std::endl;
}

InputRecord DemoSource::takeInput() {
    InputRecord players = player_.takeInput();
    if (!steering_) return players;
    if (players.anyPress) {
        steering_ = false;
        messages_ << "Demo over: the player has taken over." << std::endl;
        return players;
    }
    InputRecord record;
    record.demo = true;
    walk_.steer(playerPosition_(), record);
    return record;
}

} // namespace vantreval
