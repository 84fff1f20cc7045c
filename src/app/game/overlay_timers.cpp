/*
 * Keeps the overlay's state from frame to frame: take applies the player's commands, and advance
 * lets things run out by the clock. The notice ends by real seconds, the controls at the start by
 * game seconds. The options and the Mazes page are never opened together, as opening one closes
 * the other.
 */
#include "app/game/overlay_timers.h"

#include "app/game/scene_content.h"

#include <utility>

namespace vantreval {

void OverlayTimers::showNotice(std::string text, double now, float seconds) {
    notice_ = std::move(text);
    noticeUntil_ = now + seconds;
}

void OverlayTimers::take(const std::vector<GameCommand>& commands, bool walking, bool hasOptions,
                         bool hasMazes) {
    // The opened flags hold for one take only, so a page starts afresh once and not on every frame
    // it stays open.
    optionsOpened_ = false;
    mazesOpened_ = false;
    for (const GameCommand command : commands) {
        if (command == GameCommand::openOptions && hasOptions) {
            optionsOpen_ = true;
            optionsOpened_ = true;
            mazesOpen_ = false;
        }
        if (command == GameCommand::openMazes && hasMazes) {
            mazesOpen_ = true;
            mazesOpened_ = true;
            optionsOpen_ = false;
        }
        // Resuming closes the options (edits not applied are dropped) and the Mazes page.
        if (command == GameCommand::togglePause) optionsOpen_ = mazesOpen_ = false;
        if (command != GameCommand::showControls) continue;
        controlsAsked_ = !controlsAsked_;
        controlsAtStart_ = false;
    }
    if (walking) controlsAtStart_ = false;
}

void OverlayTimers::advance(const GameClock& clock, bool paused) {
    if (!notice_.empty() && clock.realSeconds >= noticeUntil_) notice_.clear();
    if (controlsAtStart_ && clock.gameSeconds >= scene::controlsSeconds) controlsAtStart_ = false;
    // This closes the pages however the game came to run again, even without a togglePause
    // command.
    if (!paused) optionsOpen_ = mazesOpen_ = false;
    paused_ = paused;
}

bool hintShown(const GameClock& clock) {
    return clock.gameSeconds < scene::hintSeconds;
}

} // namespace vantreval
