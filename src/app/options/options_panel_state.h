#pragma once
// The options panel as data: the view it is drawn from (the settings in
// force, read only), the player's unsaved edits that persist between frames,
// and what the player asked for in a frame, for the game's shell to carry out.
#include "app/options/display_confirm.h"
#include "app/options/option_values.h"

#include <optional>
#include <string>
#include <vector>

namespace vantreval {

// One command of the key table as the controls page lists it.
struct BindingLine {
    int action = 0;           // its index in the bindings
    std::string label;        // "Walk forward"
    std::string keys;         // "W", "Pad A", or "no key"
    bool rebindable = true;   // quit is not
};

struct OptionsView {
    OptionValues current;
    // Goes up whenever `current` changes other than by the panel's own
    // Apply (a reset, a display mode that went back): the edits start over.
    int revision = 0;
    std::vector<WindowSize> windowSizes;
    int keepSecondsLeft = 0; // asking "Keep this?" while above 0
    std::string notice;      // one line under the buttons ("" for none)
    std::vector<BindingLine> bindings;
    std::optional<int> capturing; // the action waiting for its new key
};

struct OptionsRequest {
    std::optional<OptionValues> apply;  // save and use these
    std::optional<OptionsPage> reset;   // take the page's keys out of the player's files
    std::optional<bool> keepDisplay;    // the answer to "Keep this?": true keeps
    std::optional<int> rebind;          // wait for a new key for this action
    bool close = false;                 // back to the pause panel
    bool pageLeft = false;              // another page was chosen

    bool empty() const {
        return !apply && !reset && !keepDisplay && !rebind && !close && !pageLeft;
    }
};

struct OptionsPanelState {
    OptionsPage page = OptionsPage::display;
    OptionValues draft;
    int seenRevision = -1; // the draft is taken from the view when it differs
    bool focusFirst = true; // the keyboard focus starts on the first page
    std::optional<OptionsPage> turnTo; // the page to show next, chosen by code
    // The last frame was waiting for a key: the key that ended the wait
    // (Escape, Space, A...) must not also act on the panel.
    bool capturedLastFrame = false;

    // The draft starts again from what is in force.
    void restart() { seenRevision = -1; }
};

} // namespace vantreval
