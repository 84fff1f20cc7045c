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
// The GL_RENDERER string of the current context; empty when there is none.
std::string rendererName();

} // namespace vantreval
