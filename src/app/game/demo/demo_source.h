#pragma once
// The demo as a frame source: it walks the route through the same input
// record the keyboard fills, on the player's clock, until the player presses
// a key or a mouse button; its turns are eased (turn_easing.h). From the
// record that carries that press on, the player's own records pass through
// unchanged (so Escape in the demo quits at once). Cursor motion alone does
// not take over: a captured cursor jitters.
#include "app/game/demo/demo_route.h"
#include "app/game/demo/route_steering.h"
#include "app/game/frame_source.h"

#include <functional>
#include <iosfwd>

namespace vantreval {

class DemoSource : public FrameSource {
public:
    // `player` is the player's own source: its clock drives the demo, and its
    // records are read (and dropped) every frame so that a press is seen.
    // Prints one line now and one when the player takes over.
    // Once `won` says the game is won, the adventurer stands and waits for the
    // end: the route's last point lies inside the goal, where no one can stand.
    DemoSource(FrameSource& player, DemoRoute route, std::function<glm::vec3()> playerPosition,
               std::ostream& messages, std::function<bool()> won = {});
    DemoSource(const DemoSource&) = delete;
    DemoSource& operator=(const DemoSource&) = delete;

    double now() override { return player_.now(); }
    InputRecord takeInput(const GameClock& clock) override;

    // The demo is still steering (the player has not taken over).
    bool steering() const { return steering_; }
    const RouteSteering& walk() const { return walk_; }

private:
    FrameSource& player_;
    DemoRoute route_;
    RouteSteering walk_{route_};
    std::function<glm::vec3()> playerPosition_;
    std::function<bool()> won_;
    std::ostream& messages_;
    bool steering_ = true;
};

} // namespace vantreval
