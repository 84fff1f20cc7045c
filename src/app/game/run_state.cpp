#include "app/game/run_state.h"

#include "app/game/game_globals.h"

namespace vantreval {

void resetRunState() {
    gameState = GameState{};
    camera = Camera{};
    camera.initialise(0.0f, 0.0f);
    boostMode = false;
    isWalking = false;
    isIdle = true;
}

RunStateKeeper::RunStateKeeper()
    : gameState_(gameState), camera_(camera), wireframe_(wireframe),
      backfaceCulling_(backfaceCulling), drawNormals_(drawNormals), drawTexcoords_(drawTexcoords),
      gammaCorrection_(gammaCorrection), hdrEnabled_(hdrEnabled), bloomEnabled_(bloomEnabled),
      showHud_(showHud), pbrPreview_(pbrPreview), boostMode_(boostMode), isWalking_(isWalking),
      isIdle_(isIdle), exposure_(exposure), health_(health) {}

RunStateKeeper::~RunStateKeeper() {
    gameState = gameState_;
    camera = camera_;
    wireframe = wireframe_;
    backfaceCulling = backfaceCulling_;
    drawNormals = drawNormals_;
    drawTexcoords = drawTexcoords_;
    gammaCorrection = gammaCorrection_;
    hdrEnabled = hdrEnabled_;
    bloomEnabled = bloomEnabled_;
    showHud = showHud_;
    pbrPreview = pbrPreview_;
    boostMode = boostMode_;
    isWalking = isWalking_;
    isIdle = isIdle_;
    exposure = exposure_;
    health = health_;
}

} // namespace vantreval
