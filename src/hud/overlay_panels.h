#pragma once
// Small ImGui panels over the game: the pause panel, the list of controls
// and a one-line notice. Built inside the HUD's ImGui frame (Hud::beginFrame
// first), drawn with it by Hud::render.
#include <glm/glm.hpp>

#include <limits>
#include <string>
#include <vector>

namespace vantreval {

enum class PauseChoice { none, resume, options, controls, quit, mazes, copyMaze };

// The keys the pause panel's buttons name beside their words ("" for none),
// and the win screen's key for the same maze again.
struct PauseKeys {
    std::string resume, options, controls, quit;
    std::string mazes = {}, again = {};
};

// The maze being played, under the buttons: its line ("" for none), whether
// the Mazes button is offered (not while a recorded run or the demo plays)
// and whether there is a seed to copy.
struct PauseMaze {
    std::string line;
    bool offered = false;
    bool copyable = false;
};

// Centred, or higher where its lower edge would pass `lowestBottom` (pixels
// from the window's top: the controls panel or a notice below it), and drawn
// smaller where it would not fit below the HUD's windows above it; returns
// the button pressed in this frame, if any.
PauseChoice drawPausePanel(const PauseKeys& keys, int windowWidth, int windowHeight,
                           float lowestBottom = std::numeric_limits<float>::max(),
                           const PauseMaze& maze = {});

struct ControlLine {
    std::string control; // as the player's keyboard names it
    std::string action;
    bool heading = false; // `action` alone, a line over the rows after it
    bool atStart = false; // in the short list shown at the start
};

// A compact two-column list in the window's lower middle; a heading line
// starts a part of its own. Returns its top edge in pixels from the window's top.
float drawControlsPanel(const std::vector<ControlLine>& lines, int windowWidth, int windowHeight);

// One line at the bottom middle, its lower edge no lower than `lowestBottom`
// (pixels from the window's top): above the controls panel while it shows.
// Returns its upper edge.
float drawNotice(const std::string& text, int windowWidth, int windowHeight,
                float lowestBottom = std::numeric_limits<float>::max());

// The lowest a panel at the bottom may reach: above the HUD's bottom windows
// as drawn in the last frame (pixels from the window's top).
float panelsBottom(int windowHeight);
// The highest: below the HUD's top windows (portrait, health, keys), those
// over the part of the window from `left` to `right` (pixels), all of them
// unless told.
float panelsTop(float left = -std::numeric_limits<float>::max(),
                float right = std::numeric_limits<float>::max());

// A word at the top middle saying what plays ("Demo", "Replay"), between
// the HUD's top windows.
void drawPlayingLabel(const std::string& text, int windowWidth);

// A split time's line just above the HUD's time (see splitLineBottomRight),
// at the time's text scale, its text in `colour`.
void drawSplitLine(const std::string& text, glm::vec3 colour, int windowWidth, int windowHeight);

} // namespace vantreval
