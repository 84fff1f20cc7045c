/*
 * Thin wrappers over global GL state, so a context must be current. The plain functions leave
 * their setting in place, while the guard classes change state on construction and undo it on
 * destruction. The depth test guard puts back what it found; the other guards return to fixed GL
 * defaults.
 */
#include "render/raster_state.h"

#include <GL/glew.h>

namespace vantreval {

void setWireframe(bool wireframe) {
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
}

void setFaceCulling(bool cull) {
    if (cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void setViewport(int width, int height) {
    glViewport(0, 0, width, height);
}

DepthTestOff::DepthTestOff() : wasOn_(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE) {
    glDisable(GL_DEPTH_TEST);
}

DepthTestOff::~DepthTestOff() {
    if (wasOn_) glEnable(GL_DEPTH_TEST);
}

DepthWritesOff::DepthWritesOff() {
    glDepthMask(GL_FALSE);
}

// Nothing was saved, so when guards of this type are nested the inner one's end already turns
// depth writes back on.
DepthWritesOff::~DepthWritesOff() {
    glDepthMask(GL_TRUE);
}

ColorWritesOff::ColorWritesOff() {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

ColorWritesOff::~ColorWritesOff() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

DepthLessOrEqual::DepthLessOrEqual(bool on) : on_(on) {
    if (on_) glDepthFunc(GL_LEQUAL);
}

DepthLessOrEqual::~DepthLessOrEqual() {
    if (on_) glDepthFunc(GL_LESS);
}

std::string rendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    // A std::string must not be built from a null pointer, hence the test.
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

} // namespace vantreval
