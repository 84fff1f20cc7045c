/*
 * Copies the game's global toggles to and from plain structs, so a state read with shownToggles
 * can be put back with showToggles. These copies touch the globals alone; applyRenderEffects
 * passes wireframe and culling on to the raster state.
 */
#include "app/game/shown_toggles.h"

#include "app/game/game_globals.h"
#include "render/raster_state.h"

namespace vantreval {

void applyStartToggles(const StartToggles& toggles) {
    wireframe = toggles.wireframe;
    backfaceCulling = toggles.backfaceCulling;
    drawNormals = toggles.normals;
    drawTexcoords = toggles.texcoords;
}

RunToggles shownToggles() {
    namespace g = vantreval; // the shown globals
    RunToggles t;
    t.boostMode = g::boostMode;
    t.isWalking = g::isWalking;
    t.isIdle = g::isIdle;
    t.wireframe = g::wireframe;
    t.backfaceCulling = g::backfaceCulling;
    t.drawNormals = g::drawNormals;
    t.drawTexcoords = g::drawTexcoords;
    t.gammaCorrection = g::gammaCorrection;
    t.hdrEnabled = g::hdrEnabled;
    t.bloomEnabled = g::bloomEnabled;
    t.showHud = g::showHud;
    t.pbrPreview = g::pbrPreview;
    t.exposure = g::exposure;
    t.health = g::health;
    return t;
}

// The mirror of shownToggles: a new field needs a line in both, or it is lost on the way. The
// raster state is not updated here.
void showToggles(const RunToggles& t) {
    vantreval::boostMode = t.boostMode;
    vantreval::isWalking = t.isWalking;
    vantreval::isIdle = t.isIdle;
    vantreval::wireframe = t.wireframe;
    vantreval::backfaceCulling = t.backfaceCulling;
    vantreval::drawNormals = t.drawNormals;
    vantreval::drawTexcoords = t.drawTexcoords;
    vantreval::gammaCorrection = t.gammaCorrection;
    vantreval::hdrEnabled = t.hdrEnabled;
    vantreval::bloomEnabled = t.bloomEnabled;
    vantreval::showHud = t.showHud;
    vantreval::pbrPreview = t.pbrPreview;
    vantreval::exposure = t.exposure;
    vantreval::health = t.health;
}

// The flags say only that something changed; the new values come from the globals, which must be
// set first.
void applyRenderEffects(const InputEffects& effects) {
    if (effects.polygonModeChanged) setWireframe(wireframe);
    if (effects.cullingChanged) setFaceCulling(backfaceCulling);
}

} // namespace vantreval
