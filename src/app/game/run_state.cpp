/*
 * Sets the globals a run moves to their starting values, and copies the wider set of globals out
 * and back. A snapshot is taken first and restored later, so whatever ran in between leaves no
 * trace in them.
 */
#include "app/game/run_state.h"

#include "app/game/game_globals.h"

namespace vantreval {

void resetRunState() {
    gameState = startingState(level::shippedLevel());
    camera = Camera{};
    camera.initialise(0.0f, 0.0f);
    boostMode = false;
    isWalking = false;
    isIdle = true;
}

RunStateSnapshot RunStateSnapshot::take() {
    namespace g = vantreval; // the globals, not this snapshot's members
    // The values fill the members by position, so this order must be the order of declaration; two
    // swapped bools would still compile.
    return {g::gameState,    g::camera,        g::wireframe,       g::backfaceCulling,
            g::drawNormals,  g::drawTexcoords, g::gammaCorrection, g::hdrEnabled,
            g::bloomEnabled, g::showHud,       g::pbrPreview,      g::boostMode,
            g::isWalking,    g::isIdle,        g::exposure,        g::health};
}

void RunStateSnapshot::restore() const {
    // The qualified name is the global; the bare one is this snapshot's member.
    vantreval::gameState = gameState;
    vantreval::camera = camera;
    vantreval::wireframe = wireframe;
    vantreval::backfaceCulling = backfaceCulling;
    vantreval::drawNormals = drawNormals;
    vantreval::drawTexcoords = drawTexcoords;
    vantreval::gammaCorrection = gammaCorrection;
    vantreval::hdrEnabled = hdrEnabled;
    vantreval::bloomEnabled = bloomEnabled;
    vantreval::showHud = showHud;
    vantreval::pbrPreview = pbrPreview;
    vantreval::boostMode = boostMode;
    vantreval::isWalking = isWalking;
    vantreval::isIdle = isIdle;
    vantreval::exposure = exposure;
    vantreval::health = health;
}

} // namespace vantreval
