/*
 * Feeds key, cursor and scroll events straight to the input handlers and reads back the shared
 * state they change. The key cases call applyKeyEvent, whose last argument says whether a movement
 * key is still held, and check the returned closeWindow or the globals. The mouse cases pass a
 * null window to the callbacks and look at the camera alone. That state outlives a test, so each
 * test first resets what it checks.
 */
#include "app/game_globals.h"
#include "app/input_handling.h"
#include "physics/camera.h"

#include <gtest/gtest.h>

namespace {

using vantreval::applyKeyEvent;

class KeyInput : public ::testing::Test {
protected:
    void SetUp() override {
        vantreval::health = 100;
        vantreval::exposure = 0.5f;
        vantreval::showHud = true;
        vantreval::isWalking = false;
        vantreval::isIdle = true;
    }
};

TEST_F(KeyInput, EscapeAsksToCloseOnPressOnly) {
    EXPECT_TRUE(applyKeyEvent(GLFW_KEY_ESCAPE, GLFW_PRESS, false).closeWindow);
    EXPECT_FALSE(applyKeyEvent(GLFW_KEY_ESCAPE, GLFW_RELEASE, false).closeWindow);
}

TEST_F(KeyInput, HeldToggleKeyTogglesOnce) {
    applyKeyEvent(GLFW_KEY_H, GLFW_PRESS, false);
    applyKeyEvent(GLFW_KEY_H, GLFW_REPEAT, false);
    applyKeyEvent(GLFW_KEY_H, GLFW_REPEAT, false);
    applyKeyEvent(GLFW_KEY_H, GLFW_RELEASE, false);
    EXPECT_FALSE(vantreval::showHud);
}

TEST_F(KeyInput, ExposureStepsDownToZeroAndStays) {
    // A step of 0.1 is taken while the value is above 0, so 0.05 becomes -0.05. The next press
    // finds it below 0 and sets exactly 0.
    vantreval::exposure = 0.05f;
    applyKeyEvent(GLFW_KEY_DOWN, GLFW_PRESS, false);
    EXPECT_NEAR(vantreval::exposure, -0.05f, 1e-6f);
    applyKeyEvent(GLFW_KEY_DOWN, GLFW_PRESS, false);
    EXPECT_EQ(vantreval::exposure, 0.0f);
    applyKeyEvent(GLFW_KEY_DOWN, GLFW_PRESS, false);
    EXPECT_EQ(vantreval::exposure, 0.0f);
}

TEST_F(KeyInput, HealthKeysActOnPressAndReleaseAndWrap) {
    // K adds 2 on each edge: 98 becomes 100 on press, and 100 wraps to 0 on release.
    vantreval::health = 98;
    applyKeyEvent(GLFW_KEY_K, GLFW_PRESS, false);
    EXPECT_EQ(vantreval::health, 100);
    applyKeyEvent(GLFW_KEY_K, GLFW_RELEASE, false);
    EXPECT_EQ(vantreval::health, 0);
    vantreval::health = -1;
    applyKeyEvent(GLFW_KEY_J, GLFW_PRESS, false);
    EXPECT_EQ(vantreval::health, 99);
    applyKeyEvent(GLFW_KEY_J, GLFW_RELEASE, false);
    EXPECT_EQ(vantreval::health, 97);
}

TEST_F(KeyInput, WalkingFollowsTheMovementKeysStillHeld) {
    applyKeyEvent(GLFW_KEY_W, GLFW_PRESS, false);
    applyKeyEvent(GLFW_KEY_D, GLFW_PRESS, true);
    // The last argument describes the keys after this event, so releasing W with D down keeps the
    // walk going.
    applyKeyEvent(GLFW_KEY_W, GLFW_RELEASE, /*D still held*/ true);
    EXPECT_TRUE(vantreval::isWalking);
    EXPECT_FALSE(vantreval::isIdle);
    applyKeyEvent(GLFW_KEY_D, GLFW_RELEASE, false);
    EXPECT_FALSE(vantreval::isWalking);
    EXPECT_TRUE(vantreval::isIdle);
}

TEST(MouseInput, FirstCursorEventMovesNothingThenMotionTurnsTheCamera) {
    vantreval::camera = vantreval::Camera{};
    vantreval::cursorTracker = vantreval::CursorTracker{};
    vantreval::cursorPositionCallback(nullptr, 400.0, 300.0);
    EXPECT_EQ(vantreval::camera.yaw, 0.0f);
    EXPECT_EQ(vantreval::camera.pitch, 0.0f);
    vantreval::cursorPositionCallback(nullptr, 410.0, 280.0);
    // At 0.005 radians a pixel, 10 pixels right give 0.05 and 20 pixels up give -0.1.
    EXPECT_FLOAT_EQ(vantreval::camera.yaw, 0.05f);
    EXPECT_FLOAT_EQ(vantreval::camera.pitch, -0.1f);
    // A long way down clamps the pitch at 89 degrees.
    vantreval::cursorPositionCallback(nullptr, 410.0, 100000.0);
    EXPECT_FLOAT_EQ(vantreval::camera.pitch, 1.5533431f);
}

TEST(MouseInput, ScrollingKeepsTheDistanceBetweenOneAndThree) {
    vantreval::camera = vantreval::Camera{};
    vantreval::scrollCallback(nullptr, 0.0, 1.0);
    EXPECT_FLOAT_EQ(vantreval::camera.distance, 2.5f);
    // Ten steps of 0.5 would pass the near limit, so the distance stops at 1.
    vantreval::scrollCallback(nullptr, 0.0, 10.0);
    EXPECT_FLOAT_EQ(vantreval::camera.distance, 1.0f);
    vantreval::scrollCallback(nullptr, 0.0, -100.0);
    EXPECT_FLOAT_EQ(vantreval::camera.distance, 3.0f);
}

} // namespace
