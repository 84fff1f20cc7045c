#pragma once
// What the overlay shows when, on the game's one clock: the controls panel at
// the start (until the first move or 8 seconds of play, not while paused),
// the controls asked for, the notice (real seconds: it is read while paused
// too) and the options panel (only while paused). Updated once a frame before
// the overlay is built, so building and drawing the panels change nothing.
// Pure logic.
#include "run/game_clock.h"
#include "run/game_command.h"

#include <string>
#include <vector>

namespace vantreval {

class OverlayTimers {
public:
    // One line shown from real time `now` for `seconds` of real time.
    void showNotice(std::string text, double now, float seconds);
    // The record's commands: showControls toggles the panel, openOptions
    // opens the options (where there are any), openMazes the Mazes page
    // (where it is offered), each in place of the other; resuming closes
    // them; walking ends the controls' showing at the start.
    void take(const std::vector<GameCommand>& commands, bool walking, bool hasOptions,
              bool hasMazes = false);
    // The clock after this frame's sample: the notice and the start's
    // showing run out; the options close once the game runs again.
    void advance(const GameClock& clock, bool paused);
    // The options panel closed itself (Back, or Escape out of it).
    void closeOptions() { optionsOpen_ = false; }
    void closeMazes() { mazesOpen_ = false; }

    // The start's showing waits while paused: the pause panel has the middle
    // of the window, and its Controls button shows the list when asked.
    bool controlsShown() const {
        return (controlsAsked_ || (controlsAtStart_ && !paused_)) && !optionsOpen_ && !mazesOpen_;
    }
    // Asked for (the whole list) rather than the start's short one.
    bool controlsAsked() const { return controlsAsked_; }
    const std::string& notice() const { return notice_; }
    bool optionsOpen() const { return optionsOpen_; }
    // Whether the options opened in the last take (their page starts afresh).
    bool optionsOpened() const { return optionsOpened_; }
    bool mazesOpen() const { return mazesOpen_; }
    bool mazesOpened() const { return mazesOpened_; }

private:
    std::string notice_;
    double noticeUntil_ = 0.0;    // real seconds
    bool controlsAsked_ = false;  // by the key or the pause panel
    bool controlsAtStart_ = true; // until the first move or 8 seconds
    bool optionsOpen_ = false;
    bool optionsOpened_ = false;
    bool mazesOpen_ = false;
    bool mazesOpened_ = false;
    bool paused_ = false;
};

// The hint at the start shows for its first seconds of play.
bool hintShown(const GameClock& clock);

} // namespace vantreval
