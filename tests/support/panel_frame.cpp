/*
 * Gives tests their pad states and the plain background behind a panel; a held button is set on
 * top of the connected pad at rest.
 */
#include "support/panel_frame.h"

#include <GL/glew.h>

namespace vantreval::testing {

PadNavigation padWith(bool PadNavigation::*button) {
    PadNavigation pad = padAtRest();
    pad.*button = true;
    return pad;
}

PadNavigation padAtRest() {
    PadNavigation pad;
    pad.present = true;
    return pad;
}

void clearPanelBackground() {
    glClearColor(0.25f, 0.3f, 0.35f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace vantreval::testing
