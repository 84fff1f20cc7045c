#pragma once
// The two rasteriser switches the player can flip while the game runs, and
// the viewport that follows the window's size.
#include <string>

namespace vantreval {

// Lines for front and back faces when `wireframe`, filled faces otherwise.
void setWireframe(bool wireframe);
// Back faces culled or not; face and winding stay at the GL defaults.
void setFaceCulling(bool cull);
// Draws into the whole of a framebuffer this size.
void setViewport(int width, int height);
// Turns the depth test off while it lives, then back on if it was on: for
// what is drawn over the finished picture, whose depth means nothing.
class DepthTestOff {
public:
    DepthTestOff();
    ~DepthTestOff();
    DepthTestOff(const DepthTestOff&) = delete;
    DepthTestOff& operator=(const DepthTestOff&) = delete;

private:
    bool wasOn_ = false;
};

// Leaves the depth buffer as it is while it lives: for what is seen
// through (the ghost), which must not hide what is drawn after it.
class DepthWritesOff {
public:
    DepthWritesOff();
    ~DepthWritesOff();
    DepthWritesOff(const DepthWritesOff&) = delete;
    DepthWritesOff& operator=(const DepthWritesOff&) = delete;
};

// Writes depth only while it lives: for a pass that lays down depth ahead
// of the lit draws.
class ColorWritesOff {
public:
    ColorWritesOff();
    ~ColorWritesOff();
    ColorWritesOff(const ColorWritesOff&) = delete;
    ColorWritesOff& operator=(const ColorWritesOff&) = delete;
};

// While it lives and `on`, a fragment passes the depth test at the depth
// already stored too (GL_LEQUAL instead of GL_LESS): what a depth pass laid
// down is drawn again, lit.
class DepthLessOrEqual {
public:
    explicit DepthLessOrEqual(bool on);
    ~DepthLessOrEqual();
    DepthLessOrEqual(const DepthLessOrEqual&) = delete;
    DepthLessOrEqual& operator=(const DepthLessOrEqual&) = delete;

private:
    bool on_;
};

// The GL_RENDERER string of the current context; empty when there is none.
std::string rendererName();

} // namespace vantreval
