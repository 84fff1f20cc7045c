#pragma once
// A linear scene colour as the composite puts it on screen, for what is drawn
// straight into the window after the composite (screen text over a scaled-up
// scene) and must look as it would inside the scene.
#include <glm/glm.hpp>

namespace vantreval {

// Tone-mapped by `exposure` when `hdr` (clipped at 1 otherwise), then encoded
// for an sRGB display, as the hdr program does.
glm::vec3 displayColor(glm::vec3 linear, float exposure, bool hdr);

} // namespace vantreval
