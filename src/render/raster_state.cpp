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

} // namespace vantreval
