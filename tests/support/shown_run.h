#pragma once
// A record applied as the game applies the player's: to a run's toggles and
// camera that start as the window shows them, and are then shown. For tests
// that watch the shown toggles and figures.
#include "app/game/input_record.h"
#include "physics/camera.h"

namespace vantreval::testing {

inline InputEffects applyToShown(const InputRecord& record) {
    RunToggles run = RunToggles::fromShown();
    const InputEffects effects = applyInputRecord(record, run, camera);
    run.show();
    return effects;
}

} // namespace vantreval::testing
