#pragma once
// The texts the HUD and its panels drew in the frame being built, each with
// the width it took and the room its box gave it: the overlay's own account
// of what is on the screen, which the tests read back (the language shown,
// a text that does not fit its box) without reading pixels.
#include <limits>
#include <string>
#include <vector>

namespace vantreval {

struct DrawnText {
    std::string text; // as shown, without an ImGui id after "##"
    float width = 0.0f;
    float room = std::numeric_limits<float>::infinity(); // the box's width for the text
};

// Notes `label` as drawn in the current window's font with `room` for it.
void noteDrawnText(const char* label, float room = std::numeric_limits<float>::infinity());

// Notes the current window's title, with the room its title bar gives it
// (nothing for a window without one).
void noteWindowTitle();

// What was drawn since the frame began.
const std::vector<DrawnText>& drawnTexts();
void clearDrawnTexts();

} // namespace vantreval
