#pragma once
// The window's devices as the game's frame source: the GLFW callbacks gather
// the events of a frame, and at the frame's start the held keys are polled
// and everything is handed over as one record.
#include "app/comfort_settings.h"
#include "app/game/frame_source.h"
#include "app/keys/key_table.h"

#include <functional>
#include <optional>
#include <vector>

struct GLFWwindow;

namespace vantreval {

// The commands a key event gives by `table`: those bound on press when it
// goes down, those bound on press and release both ways, nothing on a
// repeat. `mods` tells Alt+Enter.
std::vector<GameCommand> commandsForKey(const KeyTable& table, int key, int action, int mods = 0);

// Walks on forward once switched on, for a player who cannot hold a key
// down: until switched again, or until the player walks by other means (a
// walking key, the stick), which takes over.
class WalkToggle {
public:
    void press() { on_ = !on_; }
    bool on() const { return on_; }
    // `record` as every device left it: walking forward while on.
    void apply(InputRecord& record);

private:
    bool on_ = false;
};

// The events of one frame, gathered until the record is taken.
class InputGatherer {
public:
    explicit InputGatherer(const KeyTable& table = defaultKeyTable()) : table_(&table) {}
    // Bindings changed: `table` must outlive the gatherer.
    void setKeyTable(const KeyTable& table) { table_ = &table; }

    void key(int key, int action, int mods = 0);
    // Losing the focus the window had pauses, regaining it resumes that
    // pause; regaining it (or capturing the cursor again) makes the next
    // cursor event a fresh start, not a turn.
    void focus(bool focused);
    void recapture() { firstMouse_ = true; }
    // Cursor motion turns the camera; the first event only records the
    // position, so capturing the cursor does not make the view jump.
    void cursor(double x, double y);
    void scroll(double yOffset);
    // Buttons do nothing in play; a press only counts as a press.
    void mouseButton(int action);

    // The gathered events with the held controls (walking, jumping) of the
    // keys `isHeld` reports down now; the next frame's gathering starts empty.
    InputRecord take(const std::function<bool(int key)>& isHeld);
    // Switched by its key's press; applied by the source once every device
    // has added to the record.
    WalkToggle& walkToggle() { return walkToggle_; }

private:
    const KeyTable* table_;
    WalkToggle walkToggle_;
    InputRecord pending_;
    bool hadFocus_ = false;
    bool focusLost_ = false; // reported lost, not yet back
    bool firstMouse_ = true;
    double lastCursorX_ = 0.0;
    double lastCursorY_ = 0.0;
};

class GlfwFrameSource : public FrameSource {
public:
    explicit GlfwFrameSource(GLFWwindow* window) : window_(window) {}
    ~GlfwFrameSource() override;
    GlfwFrameSource(const GlfwFrameSource&) = delete;
    GlfwFrameSource& operator=(const GlfwFrameSource&) = delete;
    double now() override;
    InputRecord takeInput(const GameClock& clock) override;

    InputGatherer& events() { return events_; }
    // Another device adds to every record after the keyboard and mouse.
    void addDevice(InputDevice& device) { devices_.push_back(&device); }
    // The mouse's sensitivity and invert.
    void setControls(const ControlSettings& controls) { controls_ = controls; }
    // Asked first about every key that goes down; a key it takes (a new key
    // being bound) does nothing else.
    void setKeyCapture(std::function<bool(int key)> capture) { keyCapture_ = std::move(capture); }
    bool captured(int key) const { return keyCapture_ && keyCapture_(key); }
    // The bound key table: `table` must outlive the source.
    void setKeyTable(const KeyTable& table) { events_.setKeyTable(table); }

private:
    GLFWwindow* window_;
    ControlSettings controls_;
    InputGatherer events_;
    std::vector<InputDevice*> devices_;
    std::function<bool(int key)> keyCapture_;
};

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void cursorPositionCallback(GLFWwindow* window, double x, double y);
void scrollCallback(GLFWwindow* window, double xOffset, double yOffset);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
void framebufferSizeCallback(GLFWwindow* window, int width, int height);
void windowFocusCallback(GLFWwindow* window, int focused);

// Registers the callbacks (key, cursor position, scroll, framebuffer size,
// mouse button, focus); their events go to `source` from now on.
void registerInputCallbacks(GLFWwindow* window, GlfwFrameSource& source);

} // namespace vantreval
