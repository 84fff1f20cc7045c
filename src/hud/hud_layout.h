#pragma once
// Where the HUD's five windows go and how big their contents are, as a pure
// function of the window size and the figures shown, so it can be checked
// without a context. Positions and sizes are in window pixels, origin top left.
#include <glm/glm.hpp>

#include <string>

namespace vantreval {

struct HudWindowLayout {
    const char* name = "";
    glm::vec2 position{0.0f};
    // (0, 0) with `sized` false: the window fits itself to its content.
    glm::vec2 size{0.0f};
    bool sized = false;
};

struct HudLayout {
    HudWindowLayout portrait, health, time, keys, fps;

    glm::vec2 portraitImageSize{0.0f};

    // Health bar: the grey bar, the red part's width (health / 100 of the bar,
    // not clamped: negative health reaches left, above 100 past the end).
    float barWidth = 0.0f;
    float barHeight = 0.0f;
    float healthFillWidth = 0.0f;
    std::string healthLabel;
    float healthFontScale = 1.0f;

    float timeFontScale = 1.0f;
    // The windows' scale over the interface's (below 1 where it is capped).
    float fontFit = 1.0f;

    // The key count is right-aligned at this distance from the content's left edge.
    float keysLabelRightEdge = 0.0f;
    std::string keysLabel;
    float keysFontScale = 1.0f;
    glm::vec2 keyImageSize{0.0f};
};

// Where a window of `size` at `position` goes so that all of it lies in a
// `windowWidth` x `windowHeight` window: moved left or up just as far as it
// would reach past the right or bottom edge, never past the top left.
glm::vec2 positionInside(glm::vec2 position, glm::vec2 size, int windowWidth, int windowHeight);

// Text scales are whole multiples of the default font that grow with the width
// (one step per 768 pixels for health, per 960 for time and keys); windows
// narrower than one step keep scale 1. `interfaceScale` grows the windows and
// pictures with the font (which is rasterised at that scale, so the text
// scales stay whole); the windows' places stay, kept inside by positionInside.
HudLayout computeHudLayout(int windowWidth, int windowHeight, int health, int keysCollected,
                           float interfaceScale = 1.0f);

// The scale the HUD's windows are laid out at: `interfaceScale`, capped
// where the windows would no longer fit beside and above each other (the
// top row across, the corners down), so that no two overlap.
float hudScaleThatFits(float interfaceScale);

// A split time's line sits just above the HUD's time, right-aligned to the
// window's right edge where the time itself ends up: its bottom right corner.
glm::vec2 splitLineBottomRight(int windowWidth, int windowHeight);

} // namespace vantreval
