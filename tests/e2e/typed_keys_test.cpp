// Keys typed into a game that closes on them are let go of in the X server,
// so the next game in the same display starts with no key held.
#include "support/child_process.h"
#include "support/x11_window.h"

#include <gtest/gtest.h>

#include <string>

// After Google Test: Xlib's macros (None, Bool) would clash with its names.
#include <X11/Xlib.h>

namespace vantreval::testing {
namespace {

// A mapped window with the keyboard focus, as the game's is while it plays.
struct FocusedWindow {
    Display* display = XOpenDisplay(nullptr);
    Window window = 0;

    FocusedWindow() {
        if (!display) return;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
        XSelectInput(display, window, StructureNotifyMask);
        XMapWindow(display, window);
        XEvent event;
        do {
            XWindowEvent(display, window, StructureNotifyMask, &event);
        } while (event.type != MapNotify);
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    }
    ~FocusedWindow() {
        if (display) XCloseDisplay(display);
    }
    std::string id() const { return std::to_string(window); }
    void close() {
        XDestroyWindow(display, window);
        XSync(display, False);
    }
};

// The press goes through the server (the window has the focus); the window
// closes before the release, which xdotool would then send to the window.
TEST(TypedKeys, AKeyWhoseWindowClosedOnThePressIsLetGoOf) {
    FocusedWindow target;
    ASSERT_NE(target.display, nullptr);
    shellOutput("xdotool keydown --window " + target.id() + " Escape");
    target.close();
    ASSERT_TRUE(keyIsDown("Escape")) << "the fixture should leave Escape held in the server";

    typeKeys(target.id(), "Escape");
    EXPECT_FALSE(keyIsDown("Escape"));
}

} // namespace
} // namespace vantreval::testing
