#pragma once
// A small window shown on the test display at a known place, for tests of
// window modes: where it is, and a wait for X to answer a change.
#include "support/gl_context.h"

#include <GLFW/glfw3.h>

#include <functional>

namespace vantreval::testing {

struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Placement&) const = default;
};

Placement placement(GLFWwindow* window);

// X answers window changes a little later: polls until `done` or a second has passed.
bool settle(const std::function<bool()>& done);

// A 320 x 180 window with a GL context, shown at (150, 90) without taking
// the keyboard focus from a game another suite is driving; `shown()` once X
// has placed it there.
class ShownWindow {
public:
    static constexpr Placement shownPlace{150, 90, 320, 180};
    ShownWindow();
    bool shown() const { return shown_; }
    GLFWwindow* window() const { return context_.window(); }

private:
    GlContext context_{shownPlace.width, shownPlace.height};
    bool shown_ = false;
};

} // namespace vantreval::testing
