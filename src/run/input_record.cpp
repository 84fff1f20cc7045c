/*
 * Applies one frame's record to the toggles and the camera: the commands in recorded order, then
 * the view's turn and zoom. Requests that need the window or other parts of the game, such as
 * closing or a screenshot, go back to the caller as flags in InputEffects. Nothing here reads a
 * device or a clock, so a record from a stored run goes through the same steps as a live one.
 */
#include "run/input_record.h"

#include "physics/camera.h"

namespace vantreval {
namespace {

void toggle(bool& flag) {
    flag = !flag;
}

// The health figure is a test control without bounds of its own: stepping
// down past 0 comes back at 99, stepping up from 100 or more starts at 0.
void stepHealthDown(int& health) {
    // The test comes before the step, so the figure can rest below 0 for one step: 1 goes to -1,
    // and the next step gives 99.
    if (health < 0)
        health = 99;
    else
        health -= 2;
}

void stepHealthUp(int& health) {
    const int before = health;
    health = before + 2;
    // From 99 the result is 101; from 100 the test sees 101 and gives 0.
    if (before + 1 > 100) health = 0;
}

} // namespace

InputEffects applyInputRecord(const InputRecord& record, RunToggles& t, Camera& camera) {
    InputEffects effects;
    t.isWalking = record.walking();
    t.isIdle = !t.isWalking;
    for (const GameCommand command : record.commands) {
        switch (command) {
        case GameCommand::toggleWireframe:
            toggle(t.wireframe);
            // Set on each toggle, so two in one record leave the mode as it was with the flag
            // still true.
            effects.polygonModeChanged = true;
            break;
        case GameCommand::toggleCulling:
            toggle(t.backfaceCulling);
            effects.cullingChanged = true;
            break;
        case GameCommand::toggleBoost:
            toggle(t.boostMode);
            break;
        case GameCommand::toggleNormals:
            toggle(t.drawNormals);
            break;
        case GameCommand::toggleTexcoords:
            toggle(t.drawTexcoords);
            break;
        case GameCommand::toggleGamma:
            toggle(t.gammaCorrection);
            break;
        case GameCommand::toggleHdr:
            toggle(t.hdrEnabled);
            break;
        case GameCommand::toggleBloom:
            toggle(t.bloomEnabled);
            break;
        case GameCommand::toggleHud:
            toggle(t.showHud);
            break;
        case GameCommand::togglePbrPreview:
            toggle(t.pbrPreview);
            break;
        case GameCommand::exposureUp:
            t.exposure += 0.1f;
            break;
        case GameCommand::exposureDown:
            if (t.exposure > 0.0f)
                t.exposure -= 0.1f;
            else
                t.exposure = 0.0f;
            break;
        case GameCommand::healthDown:
            stepHealthDown(t.health);
            break;
        case GameCommand::healthUp:
            stepHealthUp(t.health);
            break;
        case GameCommand::quit:
            effects.closeWindow = true;
            break;
        case GameCommand::toggleFullscreen:
            effects.toggleFullscreen = true;
            break;
        case GameCommand::screenshot:
            effects.screenshot = true;
            break;
        case GameCommand::toggleMute:
            effects.toggleMute = true;
            break;
        case GameCommand::toggleGhost:
            effects.toggleGhost = true;
            break;
        // These change nothing here. With no default label, a compiler that checks enum switches
        // can report a command added later without a case.
        case GameCommand::cameraCollisionOn: // the walk's: see LevelMotion::take
        case GameCommand::cameraCollisionOff:
        case GameCommand::togglePause: // the game's own: see Game::takeInput
        case GameCommand::focusLost:
        case GameCommand::focusRegained:
        case GameCommand::showControls:
        case GameCommand::openOptions:
        case GameCommand::openMazes:
        case GameCommand::playMazeAgain:
            break;
        }
    }
    // GameSession::take zeroes turn and zoom while paused, so such a record leaves the camera
    // uncalled.
    if (record.turn != glm::dvec2(0.0)) camera.turn(record.turn.x, record.turn.y);
    if (record.zoom != 0.0) camera.zoom(record.zoom);
    return effects;
}

} // namespace vantreval
