/*
 * Fills in the game's hooks for a small, hidden run. The two adjusting callbacks hold their own
 * copy of `game`, so the caller's may go out of scope; `source` is kept as a pointer and must
 * outlive the hooks.
 */
#include "support/small_game.h"

#include "app/game/frame_source.h"

namespace vantreval::testing {

GameHooks smallHiddenGame(const SmallGame& game, FrameSource& source) {
    GameHooks hooks;
    hooks.hiddenWindow = true;
    hooks.keepRecords = false;
    hooks.fixedContentScale = true;
    hooks.adjustWindow = [game](WindowSettings& w) {
        w.width = game.width;
        w.height = game.height;
    };
    hooks.adjustQuality = [game](RenderQuality& q) {
        q.shadowMapWidth = game.shadowMapSize;
        q.shadowMapHeight = game.shadowMapSize;
        q.bloomPasses = game.bloomPasses;
        q.bloomDownscale = 4;
        q.renderScale = 0.5f;
        if (game.dynamicScale) q.dynamicScale = *game.dynamicScale;
    };
    hooks.source = &source;
    return hooks;
}

} // namespace vantreval::testing
