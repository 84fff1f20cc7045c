/*
 * Moves the switches, exposure and health between the globals and an object that can hold its own
 * set. One method reads the globals into a new object, the other writes an object's values over
 * them; the rules' state and the camera are not part of it.
 */
#include "app/game/run_toggles.h"

#include "app/game/game_globals.h"

namespace vantreval {

RunToggles RunToggles::fromShown() {
    namespace g = vantreval; // the shown globals, not the members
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

void RunToggles::show() const {
    // Each field read in fromShown is written here, so a new toggle needs a line in both.
    vantreval::boostMode = boostMode;
    vantreval::isWalking = isWalking;
    vantreval::isIdle = isIdle;
    vantreval::wireframe = wireframe;
    vantreval::backfaceCulling = backfaceCulling;
    vantreval::drawNormals = drawNormals;
    vantreval::drawTexcoords = drawTexcoords;
    vantreval::gammaCorrection = gammaCorrection;
    vantreval::hdrEnabled = hdrEnabled;
    vantreval::bloomEnabled = bloomEnabled;
    vantreval::showHud = showHud;
    vantreval::pbrPreview = pbrPreview;
    vantreval::exposure = exposure;
    vantreval::health = health;
}

} // namespace vantreval
