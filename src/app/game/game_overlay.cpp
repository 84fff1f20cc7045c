/*
 * Builds the HUD and the panels over the picture and collects what their buttons ask for. Input
 * records go through take into the timers, which decide what is open, and the panels are built
 * from that. Answers flow the other way: a click is stored in a member until the game takes it,
 * and taking it clears it.
 */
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
    // Only a HUD that started is shut down, and clearing the flag makes a second call do nothing.
    if (started_) hud_.shutdown();
    started_ = false;
}

void GameOverlay::take(const std::vector<GameCommand>& commands, bool walking) {
    // The timers come first, since the two questions below ask what this record opened; a page
    // that has just opened starts from a restarted state.
    timers_.take(commands, walking, optionsView_ != nullptr, pauseMaze_.offered);
    if (timers_.optionsOpened()) optionsState_.restart();
    if (timers_.mazesOpened()) mazesState_.restart();
}

void GameOverlay::buildHud(const HudFigures& figures, int width, int height) {
    hud_.draw(figures.keysCollected, width, height, figures.health, figures.portraitTexture,
              figures.keyTexture, figures.framesPerSecond, figures.elapsedSeconds);
}

void GameOverlay::buildPanels(bool paused, int width, int height) {
    // The options panel takes the middle of the window; the list would run under it.
    const bool controls = !controls_.empty() && timers_.controlsShown();
    const std::string& notice = timers_.notice();
    // With nothing to show, no frame is begun.
    if (!paused && !controls && notice.empty() && !split_ && playingLabel_.empty()) return;

    hud_.beginFrame();
    if (!playingLabel_.empty()) drawPlayingLabel(playingLabel_, width);
    if (split_) drawSplitLine(split_->text, scene::splitColour(split_->lead), width, height);
    // Nothing at the bottom lies over the HUD's frame rate or time.
    float panelTop = panelsBottom(height);
    // Each bottom panel hands back its top for the next to be placed by: controls, then notice,
    // then pause panel.
    if (controls) panelTop = drawControlsPanel(shownControls(), width, height);
    if (!notice.empty()) panelTop = drawNotice(notice, width, height, panelTop);
    if (!paused) return;
    if (timers_.optionsOpen()) {
        // Drawing may switch the page, so the old one is kept to count a tab change as a press.
        const OptionsPage page = optionsState_.page;
        optionsRequest_ = drawOptionsPanel(*optionsView_, optionsState_, width, height);
        if (!optionsRequest_.empty() || optionsState_.page != page) buttonPressed_ = true;
        // Closing happens at once; the request itself still waits for takeOptionsRequest.
        if (optionsRequest_.close) timers_.closeOptions();
        return;
    }
    if (timers_.mazesOpen()) {
        mazesRequest_ = drawMazesPanel(mazesView_, mazesState_, width, height);
        if (!mazesRequest_.empty()) buttonPressed_ = true;
        if (mazesRequest_.close) timers_.closeMazes();
        return;
    }
    const PauseChoice choice = drawPausePanel(pauseKeys_, width, height, panelTop, pauseMaze_);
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
    case PauseChoice::mazes:
        clicked_.push_back(GameCommand::openMazes);
        break;
    case PauseChoice::copyMaze:
        // Copying is no command: it stays a flag until takeCopyAsked, outside the input record.
        copyAsked_ = true;
        break;
    case PauseChoice::none:
        break;
    }
}

std::vector<ControlLine> GameOverlay::shownControls() const {
    if (timers_.controlsAsked()) return controls_;
    // The start's short list, under the goal in words.
    std::vector<ControlLine> start{{"", scene::goalInWords(), true}};
    for (const ControlLine& line : controls_)
        if (line.atStart) start.push_back(line);
    return start;
}

// Placements count y down from the top, boxes up from the bottom: in a window 600 high, one at y
// 10 and 40 tall spans 550 to 590.
std::vector<TextBox> GameOverlay::hudBoxes(int windowHeight) const {
    std::vector<TextBox> boxes;
    const auto height = static_cast<float>(windowHeight);
    for (const HudWindowPlacement& window : hud_.placements())
        boxes.push_back({window.position.x, window.position.x + window.size.x,
                         height - window.position.y - window.size.y, height - window.position.y});
    return boxes;
}

std::vector<GameCommand> GameOverlay::takeCommands() {
    return std::exchange(clicked_, {});
}

} // namespace vantreval
