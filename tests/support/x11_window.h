#pragma once
// Talks to a top-level window of another process in the test display, as a
// window manager would: reads its pixels, and asks it to close.
#include "support/frame_capture.h"

#include <string>

namespace vantreval::testing {

// The window's current contents (empty frame when it cannot be read).
Frame grabWindow(const std::string& windowId);

// The class part of the window's WM_CLASS (what a desktop entry's
// StartupWMClass names); empty when it cannot be read.
std::string windowClass(const std::string& windowId);

// Sends the close request a window's close button sends (WM_DELETE_WINDOW).
bool requestWindowClose(const std::string& windowId);

// Types `keys` (xdotool's key names, separated by spaces) into the window and
// then lets go of them in the X server itself. xdotool presses through the
// server while the window has the focus, but sends the release to the window
// as an event once the focus has moved, as when the game quits on the press:
// the server then holds the key down and repeats it into the next window to
// get the focus (the next game of the test quits at once), and a later press
// of it is taken for one it already has.
void typeKeys(const std::string& windowId, const std::string& keys);

// Whether the X server holds the key (an X keysym name, "Escape") down.
bool keyIsDown(const std::string& keysymName);

// The display's X resources (what xrdb sets: the root window's
// RESOURCE_MANAGER, where a program reads Xft.dpi at start) replaced by
// `resources` while it lives; the old ones come back after it.
class ScopedXResources {
public:
    explicit ScopedXResources(const std::string& resources);
    ~ScopedXResources();
    ScopedXResources(const ScopedXResources&) = delete;
    ScopedXResources& operator=(const ScopedXResources&) = delete;

private:
    bool had_ = false;
    std::string previous_;
};

} // namespace vantreval::testing
