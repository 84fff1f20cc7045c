/*
 * Talks to the X server about windows of another process, which are named by their id as text.
 * Each function that uses Xlib opens a connection of its own, closed by DisplayHandle on every
 * return, and reports a display it cannot open as an empty or false result. Typing goes through
 * xdotool instead. ScopedXResources replaces the root window's resource string while it lives and
 * then puts the old state back.
 */
#include "support/x11_window.h"

#include "support/child_process.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace vantreval::testing {
namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// A window that is not (yet) viewable makes XGetImage fail with BadMatch;
// Xlib's default handler would end the test process for it.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// While it lives, X errors are ignored: the window may vanish at any moment
// (the game ending), and a request about it then fails with BadWindow.
class IgnoredXErrors {
public:
    // The handler is one for the whole process, not for a connection, so the former one is kept
    // and restored.
    IgnoredXErrors() : previous_(XSetErrorHandler(ignoreXError)) {}
    ~IgnoredXErrors() { XSetErrorHandler(previous_); }
    IgnoredXErrors(const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

private:
    XErrorHandler previous_;
};

// Base 0 takes the id in decimal or, with 0x in front, in hexadecimal; std::stoul throws when the
// text holds no number.
Window parseWindow(const std::string& id) {
    return static_cast<Window>(std::stoul(id, nullptr, 0));
}

} // namespace

Frame grabWindow(const std::string& windowId) {
    Frame frame;
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) return frame;
    const IgnoredXErrors ignored;
    const Window window = parseWindow(windowId);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), window, &attributes)) return frame;
    // XGetImage needs a viewable window, so an unmapped one gives an empty frame here, which
    // callers see by its empty rgb.
    if (attributes.map_state != IsViewable) return frame;
    XImage* image = XGetImage(display.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // Waits until the server has answered everything, so that a late error still meets the
    // ignoring handler.
    XSync(display.get(), False);
    if (!image) return frame;
    frame.width = attributes.width;
    frame.height = attributes.height;
    frame.rgb.reserve(static_cast<std::size_t>(frame.width) * frame.height * 3);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts need eight bits a channel with red highest: pixel 0x336699 gives 0x33,
            // 0x66 and 0x99.
            frame.rgb.push_back(static_cast<std::uint8_t>((pixel & image->red_mask) >> 16));
            frame.rgb.push_back(static_cast<std::uint8_t>((pixel & image->green_mask) >> 8));
            frame.rgb.push_back(static_cast<std::uint8_t>(pixel & image->blue_mask));
        }
    }
    // The image is not owned by a handle and has to be freed by hand, after the last read of its
    // pixels and masks.
    XDestroyImage(image);
    return frame;
}

void typeKeys(const std::string& windowId, const std::string& keys) {
    shellOutput("xdotool key --window " + windowId + " " + keys + " 2>/dev/null");
    shellOutput("xdotool keyup " + keys + " 2>/dev/null");
}

bool keyIsDown(const std::string& keysymName) {
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) return false;
    const KeySym keysym = XStringToKeysym(keysymName.c_str());
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display.get(), keysym);
    // No such key name, or no key on this keyboard that gives it; 0 is not a valid keycode.
    if (code == 0) return false;
    char keys[32] = {};
    XQueryKeymap(display.get(), keys);
    // One bit for each of 256 keycodes: code 38 is bit 6 of byte 4.
    return (keys[code / 8] >> (code % 8)) & 1;
}

std::string windowClass(const std::string& windowId) {
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) return {};
    const IgnoredXErrors ignored;
    XClassHint hint{};
    if (!XGetClassHint(display.get(), parseWindow(windowId), &hint)) return {};
    // Copied before the strings that XGetClassHint allocated are freed below.
    std::string result = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return result;
}

bool requestWindowClose(const std::string& windowId) {
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = parseWindow(windowId);
    // The window manager's way of asking: the program gets a message and closes by itself, instead
    // of being cut off from the display.
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    // Format 32 means the data is read as the longs in data.l.
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display.get(), event.xclient.window, False, NoEventMask, &event);
    XFlush(display.get());
    // Tells that the event was sent, not that the window has closed or will.
    return sent != 0;
}

namespace {

// Sets (or, for none, deletes) the root window's RESOURCE_MANAGER.
void setResourceManager(const std::string* text) {
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) return;
    const Window root = DefaultRootWindow(display.get());
    const Atom property = XInternAtom(display.get(), "RESOURCE_MANAGER", False);
    if (text)
        XChangeProperty(display.get(), root, property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text->data()),
                        static_cast<int>(text->size()));
    else
        XDeleteProperty(display.get(), root, property);
    // Returns only when the server has made the change, so a program started next reads the new
    // string.
    XSync(display.get(), False);
}

} // namespace

ScopedXResources::ScopedXResources(const std::string& resources) {
    if (DisplayHandle display{XOpenDisplay(nullptr)}) {
        // Xlib reads this string when a display is opened, so a fresh connection gives the current
        // one. It belongs to the display and is copied before that closes.
        if (const char* current = XResourceManagerString(display.get())) {
            had_ = true;
            previous_ = current;
        }
    }
    setResourceManager(&resources);
}

ScopedXResources::~ScopedXResources() {
    // had_ keeps a missing property apart from an empty one: the missing one is deleted again, not
    // set to an empty text.
    setResourceManager(had_ ? &previous_ : nullptr);
}

} // namespace vantreval::testing
