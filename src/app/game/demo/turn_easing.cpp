#include "app/game/demo/turn_easing.h"

#include <algorithm>
#include <cmath>

namespace vantreval {

EasedTurn easeTurn(float wanted, float deltaTime) {
    const float step = std::clamp(deltaTime, 0.0f, demoStepLimit);
    const float most = demoTurnRate * step;
    EasedTurn eased;
    eased.turn = std::clamp(wanted * std::min(1.0f, demoTurnGain * step), -most, most);
    // Full speed when facing the waypoint, none from a quarter turn off: the
    // walk bends only a little while the view comes round.
    const float aligned = std::max(0.0f, std::cos(wanted - eased.turn));
    eased.forward = aligned * aligned * aligned * aligned;
    return eased;
}

} // namespace vantreval
