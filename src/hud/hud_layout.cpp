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
    return static_cast<float>(std::max(1, pixels / step));
}

} // namespace

glm::vec2 positionInside(glm::vec2 position, glm::vec2 size, int windowWidth, int windowHeight) {
    const glm::vec2 window(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    return glm::max(glm::min(position, window - size), glm::vec2(0.0f));
}

HudLayout computeHudLayout(int W, int H, int health, int keysCollected, float interfaceScale) {
    const float s = interfaceScale;
    HudLayout layout;
    layout.portrait = {N_("Portrait"), {0.0f, 0.0f}, {part(W, 8.1) * s, part(H, 5.5) * s}, true};
    // Health sits right of the portrait, so it moves out as the portrait grows.
    layout.health = {
        N_("Health"), {part(W, 9.15) * s, 0.0f}, {part(W, 4.4) * s, part(H, 13.5) * s}, true};
    layout.time = {N_("Time"), {part(W, 1.25), part(H, 1.06)}, {0.0f, 0.0f}, false};
    layout.keys = {N_("Keys"), {part(W, 1.12), 0.0f}, {part(W, 9.5) * s, part(H, 4.5) * s}, true};
    layout.fps = {N_("FPS"), {0.0f, part(H, 1.05)}, {part(W, 12.8) * s, part(H, 10.8) * s}, true};

    layout.portraitImageSize = {part(W, 9.14) * s, part(H, 7.2) * s};

    layout.barWidth = part(W, 4.8) * s;
    layout.barHeight = static_cast<float>(H / 27) * s;
    layout.healthFillWidth = layout.barWidth * (static_cast<float>(health) / 100.0f);
    layout.healthLabel = std::to_string(health);
    layout.healthFontScale = wholeScale(W, 768);

    layout.timeFontScale = wholeScale(W, 960);

    layout.keysLabelRightEdge = part(W, 19.2) * s;
    layout.keysLabel = std::to_string(keysCollected);
    layout.keysFontScale = wholeScale(W, 960);
    layout.keyImageSize = {part(W, 10.1) * s, part(H, 5.4) * s};
    return layout;
}

glm::vec2 splitLineBottomRight(int W, int H) {
    const float gap = 4.0f;
    const float timeTop = computeHudLayout(W, H, 100, 0).time.position.y;
    return {static_cast<float>(W), std::max(timeTop - gap, 0.0f)};
}

} // namespace vantreval
