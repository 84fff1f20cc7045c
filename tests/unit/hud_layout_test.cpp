#include "hud/hud_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace vantreval {
namespace {

constexpr float tolerance = 0.006f; // the figures below are rounded to two decimals

void expectWindow(const HudWindowLayout& window, const char* name, glm::vec2 position,
                  glm::vec2 size, bool sized) {
    SCOPED_TRACE(name);
    EXPECT_STREQ(window.name, name);
    EXPECT_NEAR(window.position.x, position.x, tolerance);
    EXPECT_NEAR(window.position.y, position.y, tolerance);
    EXPECT_EQ(window.sized, sized);
    EXPECT_NEAR(window.size.x, size.x, tolerance);
    EXPECT_NEAR(window.size.y, size.y, tolerance);
}

TEST(HudLayout, FullHdFigures) {
    const HudLayout layout = computeHudLayout(1920, 1080, 100, 3);

    // The portrait ends where the health begins (its 237.04 would reach under it).
    expectWindow(layout.portrait, "Portrait", {0.0f, 0.0f}, {209.84f, 196.36f}, true);
    expectWindow(layout.health, "Health", {209.84f, 0.0f}, {436.36f, 80.0f}, true);
    expectWindow(layout.time, "Time", {1536.0f, 1018.87f}, {0.0f, 0.0f}, false);
    expectWindow(layout.keys, "Keys", {1714.29f, 0.0f}, {202.11f, 240.0f}, true);
    expectWindow(layout.fps, "FPS", {0.0f, 1028.57f}, {150.0f, 100.0f}, true);

    // Its picture (210.07 x 150) shrinks to the window less its padding.
    EXPECT_NEAR(layout.portraitImageSize.x, 193.84f, tolerance);
    EXPECT_NEAR(layout.portraitImageSize.y, 150.0f * 193.84f / 210.07f, 0.01f);
    EXPECT_NEAR(layout.barWidth, 400.0f, tolerance);
    EXPECT_EQ(layout.barHeight, 40.0f);
    EXPECT_EQ(layout.healthLabel, "100");
    EXPECT_NEAR(layout.keysLabelRightEdge, 100.0f, tolerance);
    EXPECT_EQ(layout.keysLabel, "3");
    EXPECT_NEAR(layout.keyImageSize.x, 190.10f, tolerance);
    EXPECT_NEAR(layout.keyImageSize.y, 200.0f, tolerance);
    EXPECT_EQ(layout.healthFontScale, 2.0f);
    EXPECT_EQ(layout.timeFontScale, 2.0f);
    EXPECT_EQ(layout.keysFontScale, 2.0f);
}

TEST(HudLayout, BarHeightIsAWholeNumberOfPixels) {
    EXPECT_EQ(computeHudLayout(1600, 900, 100, 0).barHeight, 33.0f); // 900 / 27 = 33.3
    EXPECT_EQ(computeHudLayout(1600, 1000, 100, 0).barHeight, 37.0f);
}

// The red part is health / 100 of the bar, not clamped at either end.
TEST(HudLayout, HealthFillFollowsHealthUnclamped) {
    const struct {
        int health;
        float fill;
        const char* label;
    } cases[] = {{100, 400.0f, "100"}, {50, 200.0f, "50"},   {0, 0.0f, "0"},
                 {150, 600.0f, "150"}, {-20, -80.0f, "-20"}, {99, 396.0f, "99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        const HudLayout layout = computeHudLayout(1920, 1080, c.health, 0);
        EXPECT_NEAR(layout.healthFillWidth, c.fill, 1e-3f);
        EXPECT_EQ(layout.healthLabel, c.label);
    }
}

// Whole steps of 768 (health) and 960 (time, keys) pixels; never below 1.
TEST(HudLayout, FontScalesByWidth) {
    const struct {
        int width;
        float health, time, keys;
    } cases[] = {
        {1920, 2.0f, 2.0f, 2.0f}, {1600, 2.0f, 1.0f, 1.0f}, {1536, 2.0f, 1.0f, 1.0f},
        {1535, 1.0f, 1.0f, 1.0f}, {960, 1.0f, 1.0f, 1.0f},  {959, 1.0f, 1.0f, 1.0f},
        {767, 1.0f, 1.0f, 1.0f},  {320, 1.0f, 1.0f, 1.0f},  {0, 1.0f, 1.0f, 1.0f},
        {3840, 5.0f, 4.0f, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const HudLayout layout = computeHudLayout(c.width, 1080, 100, 0);
        EXPECT_EQ(layout.healthFontScale, c.health);
        EXPECT_EQ(layout.timeFontScale, c.time);
        EXPECT_EQ(layout.keysFontScale, c.keys);
    }
}

} // namespace
} // namespace vantreval

namespace vantreval {
namespace {

// A window reaching past the right or bottom edge moves in by as much; one
// larger than the screen keeps its top-left corner on it.
TEST(HudLayout, WindowsAreMovedInsideTheScreen) {
    const struct {
        glm::vec2 position, size, placed;
    } cases[] = {
        {{10, 20}, {100, 50}, {10, 20}},       // fits
        {{0, 1028.57f}, {150, 100}, {0, 980}}, // the frame-rate window at full HD
        {{1850, 5}, {100, 50}, {1820, 5}},     // past the right edge
        {{1850, 1050}, {100, 50}, {1820, 1030}},
        {{5, 5}, {4000, 2000}, {0, 0}}, // larger than the screen
    };
    for (const auto& c : cases) {
        const glm::vec2 placed = positionInside(c.position, c.size, 1920, 1080);
        EXPECT_NEAR(placed.x, c.placed.x, 1e-3f);
        EXPECT_NEAR(placed.y, c.placed.y, 1e-3f);
    }
}

// The split line rests on the time's top, at the window's right edge, for
// any window size, however small.
TEST(HudLayout, SplitLineSitsJustAboveTheTime) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{320, 20}}) {
        const glm::vec2 corner = splitLineBottomRight(w, h);
        const float timeTop = computeHudLayout(w, h, 100, 0).time.position.y;
        EXPECT_EQ(corner.x, static_cast<float>(w));
        EXPECT_LE(corner.y, timeTop);
        EXPECT_GE(corner.y, std::max(timeTop - 8.0f, 0.0f));
    }
}

} // namespace
} // namespace vantreval
