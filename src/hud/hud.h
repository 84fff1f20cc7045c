#pragma once
// The heads-up display: five fixed Dear ImGui windows over the 3D view
// (portrait, health bar, elapsed time, key count with its picture, frame rate).
// It only shows the figures it is handed; nothing in it reacts to input.
//
// Use, with the GL context current and on the main thread:
//   hud.initialise(window);   // once, after the game's own GLFW callbacks are set
//   each frame while shown:
//     hud.draw(keysCollected, width, height, health, portraitTex, keyTex, fps, seconds);
//     ... the scene ...
//     hud.render();           // into the bound framebuffer, normally the default one
//   hud.shutdown();           // before the context goes away
//
// ImGui's context and back ends are process-wide, so there is one Hud at a time.
#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

struct GLFWwindow;

namespace vantreval {

struct HudWindowLayout;

// Where a HUD window was shown in the last frame built, in window pixels from
// the top left, and whether it showed a scrollbar.
struct HudWindowPlacement {
    std::string name;
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    bool scrollbar = false;
};

// The pad as the panels' navigation reads it, taken from the game's own pad
// reading: ImGui's GLFW back end would read raw joystick buttons, whose
// numbering differs from pad to pad.
struct PadNavigation {
    bool present = false;
    bool activate = false; // A
    bool cancel = false;   // B
    bool menu = false;     // X
    bool input = false;    // Y
    bool up = false, down = false, left = false, right = false; // the d-pad
    float stickX = 0.0f, stickY = 0.0f; // the left stick, y down, dead zone applied
};

// A key went down. ImGui 1.86 reads keys as held at the frame's start, so a
// tap whose press and release arrive between two frames would never reach
// the panels; a latched press is held down for one frame.
void latchKeyPress(int key);

// The interface's scale the HUD and the panels are built at now (1 until a
// Hud is given another): fixed pixel sizes in the panels are multiplied by it.
float interfaceScaleInUse();

class Hud {
public:
    // Creates the ImGui context and the GLFW and OpenGL 3 back ends. The GLFW
    // back end installs its callbacks in front of the ones already set and
    // passes every event on to them. False when a back end fails to start.
    bool initialise(GLFWwindow* window);

    // Starts ImGui's frame and builds the windows; draws nothing yet. The
    // windows are laid out for the size given on every call, so they follow a
    // change of the window's size, and each lies wholly inside the window.
    // `elapsedSeconds` is the time the Time window shows.
    void draw(int keysCollected, int windowWidth, int windowHeight, int health,
              unsigned int portraitTexture, unsigned int keyTexture, float framesPerSecond,
              double elapsedSeconds = 0.0);

    // Starts ImGui's frame unless `draw` (or an earlier call) already did, so
    // panels can be built while the HUD is hidden.
    void beginFrame();

    // Read at the start of each ImGui frame, for the panels' pad navigation.
    void setPadNavigation(std::function<PadNavigation()> reading) {
        padNavigation_ = std::move(reading);
    }

    // The interface's scale (1: as designed). The font is rasterised again at
    // the scaled size, not stretched, and the style's sizes follow, before
    // the next frame starts.
    void setScale(float scale) { scale_ = scale; }
    // Opaque window and panel backgrounds, white text and a white border
    // round each window (the larger text is the scale's), from the next frame.
    void setHighContrast(bool on) { highContrast_ = on; }

    // Draws what `draw` built in this frame. Without a `draw` since the last
    // render (HUD hidden) it draws nothing.
    void render();

    // Releases the back ends and the context and gives the window its previous
    // callbacks back. Does nothing unless initialised.
    void shutdown();

    // The elapsed time the last `draw` showed.
    double shownSeconds() const { return shownSeconds_; }

    // The windows as the last `draw` placed them.
    const std::vector<HudWindowPlacement>& placements() const { return placements_; }

private:
    void beginWindow(const HudWindowLayout& window, int windowWidth, int windowHeight,
                     float textFit);
    void applyScale();
    void applyStyle();
    void feedPadNavigation();
    void feedLatchedKeys();
    std::function<PadNavigation()> padNavigation_;
    std::vector<int> heldByLatch_; // keys held down for one frame by a latch

    std::vector<HudWindowPlacement> placements_;
    float scale_ = 1.0f;
    float appliedScale_ = 1.0f; // what the font atlas and the style are built for
    bool highContrast_ = false;
    bool appliedContrast_ = false;
    bool fontsBuilt_ = false;   // the atlas has the fallback font merged in
    bool initialised_ = false;
    bool frameBuilt_ = false;
    double shownSeconds_ = 0.0;
};

} // namespace vantreval
