#pragma once
// The window's toggles and figures (game_globals.h): where the settings
// start them, how a run's are shown there, and the GL side of a record's
// effects on them.
#include "run/input_record.h"
#include "run/run_toggles.h"

namespace vantreval {

// The render toggles the renderer settings start with.
struct StartToggles {
    bool wireframe = false;
    bool backfaceCulling = false;
    bool normals = false;
    bool texcoords = false;
};
// Sets them, once, before the first record.
void applyStartToggles(const StartToggles& toggles);

// The window's toggles as they stand now (the settings' start values).
RunToggles shownToggles();
// Shows a run's: the one writer of the window's toggles and figures.
void showToggles(const RunToggles& toggles);

// Carries out the GL side of the effects on the shown toggles: polygon mode
// and face culling.
void applyRenderEffects(const InputEffects& effects);

} // namespace vantreval
