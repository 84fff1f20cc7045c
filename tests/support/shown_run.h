#pragma once
// A record applied as the game applies the player's: to a run's toggles and
// camera that start as the window shows them, and are then shown. For tests
// that watch the shown toggles and figures.
#include "app/game/shown_toggles.h"
#include "physics/camera.h"

namespace vantreval::testing {

inline InputEffects applyToShown(const InputRecord& record) {
    RunToggles run = shownToggles();
    const InputEffects effects = applyInputRecord(record, run, camera);
    showToggles(run);
    return effects;
}

} // namespace vantreval::testing
