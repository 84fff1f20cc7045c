#pragma once
// What is shown over the picture: the HUD, the controls panel, a notice and
// the pause panel. Drawing only builds and renders them; a panel's button
// becomes a command that the next input record carries, so a click is input
// like a key.
#include "run/game_clock.h"
#include "run/game_command.h"
#include "app/game/overlay_timers.h"
#include "run/split_times.h"
#include "app/options/options_panel_state.h"
#include "hud/hud.h"
#include "hud/mazes_panel.h"
#include "hud/overlay_panels.h"
#include "render/text_layout.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct GLFWwindow;

namespace vantreval {

// The figures the HUD shows this frame.
struct HudFigures {
    int keysCollected = 0;
    int health = 100;
    unsigned int portraitTexture = 0;
    unsigned int keyTexture = 0;
    float framesPerSecond = 0.0f;
    double elapsedSeconds = 0.0; // game time
};

class GameOverlay {
public:
    // After the game's own window callbacks are registered.
    bool initialise(GLFWwindow* window);
    void shutdown();

    // One line shown from real time `now` for `seconds` of real time.
    void showNotice(std::string text, double now, float seconds) {
        timers_.showNotice(std::move(text), now, seconds);
    }
    // The controls as the player's devices name them.
    void setControls(std::vector<ControlLine> lines) { controls_ = std::move(lines); }
    void setPauseKeys(PauseKeys keys) { pauseKeys_ = std::move(keys); }
    const PauseKeys& pauseKeys() const { return pauseKeys_; }
    // The maze's line on the pause panel; offered: the Mazes page can open.
    void setPauseMaze(PauseMaze maze) { pauseMaze_ = std::move(maze); }
    // The Mazes page, drawn from `view` while open; what the player asked
    // of it is taken once a frame by the game.
    void setMazesView(MazesView view) { mazesView_ = std::move(view); }
    bool mazesOpen() const { return timers_.mazesOpen(); }
    // Opened by the last record's commands (the page starts afresh).
    bool mazesOpenedNow() const { return timers_.mazesOpened(); }
    // A request of the page is waiting to be taken.
    bool mazesRequested() const { return !mazesRequest_.empty(); }
    MazesPanelState& mazesState() { return mazesState_; }
    MazesRequest takeMazesRequest() { return std::exchange(mazesRequest_, {}); }
    // The copy button was pressed since the last call.
    bool takeCopyAsked() { return std::exchange(copyAsked_, false); }

    // The record's showControls commands toggle the panel; walking (or 8
    // seconds of play) ends its showing at the start.
    void take(const std::vector<GameCommand>& commands, bool walking);

    // The clock after this frame's sample: what shows for how long (the
    // notice, the controls at the start, the options while paused).
    void advance(const GameClock& clock, bool paused) { timers_.advance(clock, paused); }

    // Builds the HUD's windows for this frame (drawn by `render`).
    void buildHud(const HudFigures& figures, int width, int height);
    // The split line to show above the HUD's time this frame, if any.
    void showSplit(std::optional<SplitLine> line) { split_ = std::move(line); }
    // Builds the panels for this frame; the pause panel only while paused.
    void buildPanels(bool paused, int width, int height);
    // Draws what was built this frame; nothing when nothing was.
    void render() { hud_.render(); }

    // The commands the panels' buttons gave since the last call.
    std::vector<GameCommand> takeCommands();
    // Whether a panel's button (or an options page's tab) was pressed since
    // the last call: the click the player hears.
    bool takeButtonPressed() { return std::exchange(buttonPressed_, false); }

    // The options panel, opened by its command, shows instead of the pause
    // panel, drawn from `view` (none: it cannot open). What the player asks
    // of it is taken once a frame by the shell, which saves and applies it.
    void setOptionsView(const OptionsView* view) { optionsView_ = view; }
    bool optionsOpen() const { return timers_.optionsOpen(); }
    const std::string& notice() const { return timers_.notice(); }
    // What plays, shown at the top ("" for the player's own game).
    void setPlayingLabel(std::string text) { playingLabel_ = std::move(text); }
    OptionsRequest takeOptionsRequest() { return std::exchange(optionsRequest_, {}); }
    void setPadNavigation(std::function<PadNavigation()> reading) {
        hud_.setPadNavigation(std::move(reading));
    }
    void setInterfaceScale(float scale) { hud_.setScale(scale); }
    void setHighContrast(bool on) { hud_.setHighContrast(on); }

    // The HUD's windows as last built, in window pixels from the bottom
    // left, as the screen text is placed.
    std::vector<TextBox> hudBoxes(int windowHeight) const;

    // The HUD's time as last shown.
    double hudSeconds() const { return hud_.shownSeconds(); }

private:
    Hud hud_;
    bool started_ = false;
    OverlayTimers timers_;
    // The whole list when asked for, else the start's short one.
    std::vector<ControlLine> shownControls() const;
    std::vector<ControlLine> controls_;
    std::string playingLabel_;
    PauseKeys pauseKeys_;
    PauseMaze pauseMaze_;
    MazesView mazesView_;
    MazesPanelState mazesState_;
    MazesRequest mazesRequest_;
    bool copyAsked_ = false;
    std::vector<GameCommand> clicked_;
    bool buttonPressed_ = false;
    const OptionsView* optionsView_ = nullptr;
    OptionsPanelState optionsState_;
    OptionsRequest optionsRequest_;
    std::optional<SplitLine> split_;
};

} // namespace vantreval
