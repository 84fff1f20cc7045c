#pragma once
// The two rasteriser switches the player can flip while the game runs.

namespace vantreval {

// Lines for front and back faces when `wireframe`, filled faces otherwise.
void setWireframe(bool wireframe);
// Back faces culled or not; face and winding stay at the GL defaults.
void setFaceCulling(bool cull);

} // namespace vantreval
