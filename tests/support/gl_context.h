#pragma once
// A hidden GLFW window with an OpenGL 4.3 core debug context, for tests that
// need one. Needs a display (test.sh starts Xvfb and exports DISPLAY).
#include "offscreen/hidden_window.h"

#include <gtest/gtest.h>

#include <optional>

namespace vantreval::testing {

class GlContext {
public:
    // `samples`: multisampling of the window (0 = none).
    explicit GlContext(int width = 64, int height = 64, int samples = 0);
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const { return window_->ok(); }
    GLFWwindow* window() const { return window_->window(); }

private:
    std::optional<offscreen::HiddenWindow> window_;
};

// Fixture: every test gets a fresh context; the test fails early without one.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    GlContext* context = nullptr;
};

} // namespace vantreval::testing
