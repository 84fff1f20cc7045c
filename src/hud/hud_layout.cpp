#include "hud/hud_layout.h"

#include "framework/translation.h"

#include <algorithm>

namespace vantreval {
namespace {

// A fraction of a window dimension, in double precision, then to float.
float part(int pixels, double divisor) {
    return static_cast<float>(static_cast<double>(pixels) / divisor);
}

// Whole-number font scale; ImGui rejects 0, which narrow windows would give.
float wholeScale(int pixels, int step) {
    // Integer division drops the remainder: with a step of 768, width 1920 gives 2 and width 700
    // gives 0, raised to 1.
    return static_cast<float>(std::max(1, pixels / step));
}

} // namespace

glm::vec2 positionInside(glm::vec2 position, glm::vec2 size, int windowWidth, int windowHeight) {
    const glm::vec2 window(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    // The lower bound is applied last, so a window larger than the view starts at 0 and overhangs
    // right or bottom.
    return glm::max(glm::min(position, window - size), glm::vec2(0.0f));
}

float hudScaleThatFits(float interfaceScale) {
    // The windows are fractions of the window's size, so the cap is one
    // figure: the top row (portrait, health, keys) side by side, and the
    // portrait above the frame-rate window with room for the time's lines.
    const double across = 1.0 / 8.1 + 1.0 / 4.4 + 1.0 / 9.5;
    const double down = 1.0 / 5.5 + 1.0 / 10.8 + 1.0 / 6.0;
    const auto fits = static_cast<float>(std::min(0.98 / across, 0.98 / down));
    return std::min(interfaceScale, fits);
}

HudLayout computeHudLayout(int W, int H, int health, int keysCollected, float interfaceScale) {
    const float s = hudScaleThatFits(interfaceScale);
    HudLayout layout;
    layout.portrait = {N_("Portrait"), {0.0f, 0.0f}, {part(W, 8.1) * s, part(H, 5.5) * s}, true};
    // Health sits right of the portrait, so it moves out as the portrait grows.
    layout.health = {
        N_("Health"), {part(W, 9.15) * s, 0.0f}, {part(W, 4.4) * s, part(H, 13.5) * s}, true};
    // The portrait's window would reach under the health's: it ends where
    // that begins, and its picture shrinks to fit (ImGui's padding of 8
    // pixels a side, at the interface's scale).
    layout.portrait.size.x = std::min(layout.portrait.size.x, layout.health.position.x);
    layout.time = {N_("Time"), {part(W, 1.25), part(H, 1.06)}, {0.0f, 0.0f}, false};
    layout.keys = {N_("Keys"), {part(W, 1.12), 0.0f}, {part(W, 9.5) * s, part(H, 4.5) * s}, true};
    layout.fps = {N_("FPS"), {0.0f, part(H, 1.05)}, {part(W, 12.8) * s, part(H, 10.8) * s}, true};

    layout.portraitImageSize = {part(W, 9.14) * s, part(H, 7.2) * s};
    const float room = layout.portrait.size.x - 16.0f * interfaceScale;
    if (room > 0.0f && layout.portraitImageSize.x > room)
        layout.portraitImageSize *= room / layout.portraitImageSize.x;

    layout.barWidth = part(W, 4.8) * s;
    layout.barHeight = static_cast<float>(H / 27) * s;
    layout.healthFillWidth = layout.barWidth * (static_cast<float>(health) / 100.0f);
    layout.healthLabel = std::to_string(health);
    // Text is rasterised at the interface's scale: where the windows' scale
    // is capped, their text is drawn smaller by as much.
    layout.fontFit = interfaceScale > 0.0f ? s / interfaceScale : 1.0f;
    layout.healthFontScale = wholeScale(W, 768) * layout.fontFit;

    layout.timeFontScale = wholeScale(W, 960) * layout.fontFit;

    layout.keysLabelRightEdge = part(W, 19.2) * s;
    layout.keysLabel = std::to_string(keysCollected);
    layout.keysFontScale = wholeScale(W, 960) * layout.fontFit;
    layout.keyImageSize = {part(W, 10.1) * s, part(H, 5.4) * s};
    return layout;
}

glm::vec2 splitLineBottomRight(int W, int H) {
    const float gap = 4.0f;
    const float timeTop = computeHudLayout(W, H, 100, 0).time.position.y;
    return {static_cast<float>(W), std::max(timeTop - gap, 0.0f)};
}

} // namespace vantreval
