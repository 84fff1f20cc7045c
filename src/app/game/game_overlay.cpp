#include "app/game/game_overlay.h"

#include "app/game/scene_content.h"
#include "hud/options_panel.h"

#include <utility>

namespace vantreval {

bool GameOverlay::initialise(GLFWwindow* window) {
    started_ = hud_.initialise(window);
    return started_;
}

void GameOverlay::shutdown() {
    if (started_) hud_.shutdown();
    started_ = false;
}

void GameOverlay::showNotice(std::string text, double now, float seconds) {
    notice_ = std::move(text);
    noticeUntil_ = now + seconds;
}

void GameOverlay::take(const std::vector<GameCommand>& commands, bool walking) {
    for (const GameCommand command : commands) {
        if (command == GameCommand::openOptions && optionsView_) {
            optionsOpen_ = true;
            optionsState_.restart();
        }
        // Resuming closes the options; edits not applied are dropped.
        if (command == GameCommand::togglePause && optionsOpen_) optionsOpen_ = false;
        if (command != GameCommand::showControls) continue;
        controlsAsked_ = !controlsAsked_;
        controlsAtStart_ = false;
    }
    if (walking) controlsAtStart_ = false;
}

void GameOverlay::buildHud(const HudFigures& figures, int width, int height) {
    hud_.draw(figures.keysCollected, width, height, figures.health, figures.portraitTexture,
              figures.keyTexture, figures.framesPerSecond, figures.elapsedSeconds);
}

void GameOverlay::buildPanels(const GameClock& clock, bool paused, int width, int height) {
    if (!notice_.empty() && clock.realSeconds >= noticeUntil_) notice_.clear();
    if (controlsAtStart_ && clock.gameSeconds >= scene::controlsSeconds) controlsAtStart_ = false;
    if (!paused) optionsOpen_ = false;
    // The options panel takes the middle of the window; the list would run under it.
    const bool controls =
        !controls_.empty() && (controlsAsked_ || controlsAtStart_) && !optionsOpen_;
    if (!paused && !controls && notice_.empty() && !split_) return;

    hud_.beginFrame();
    if (split_) drawSplitLine(split_->text, scene::splitColour(split_->lead), width, height);
    float panelTop = static_cast<float>(height);
    if (controls) panelTop = drawControlsPanel(controls_, width, height);
    if (!notice_.empty()) drawNotice(notice_, width, height, panelTop);
    if (!paused) return;
    if (optionsOpen_) {
        const OptionsPage page = optionsState_.page;
        optionsRequest_ = drawOptionsPanel(*optionsView_, optionsState_, width, height);
        if (!optionsRequest_.empty() || optionsState_.page != page) buttonPressed_ = true;
        if (optionsRequest_.close) optionsOpen_ = false;
        return;
    }
    const PauseChoice choice = drawPausePanel(pauseKeys_, width, height);
    if (choice != PauseChoice::none) buttonPressed_ = true;
    switch (choice) {
    case PauseChoice::resume:
        clicked_.push_back(GameCommand::togglePause);
        break;
    case PauseChoice::options:
        clicked_.push_back(GameCommand::openOptions);
        break;
    case PauseChoice::controls:
        clicked_.push_back(GameCommand::showControls);
        break;
    case PauseChoice::quit:
        clicked_.push_back(GameCommand::quit);
        break;
    case PauseChoice::none:
        break;
    }
}

std::vector<GameCommand> GameOverlay::takeCommands() {
    return std::exchange(clicked_, {});
}

} // namespace vantreval
