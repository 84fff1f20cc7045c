#pragma once
// Render switches read by the passes and flipped by the player's input. They
// live here so render code needs nothing from the application layer.
// Everything runs on the main thread, so plain globals are enough.

namespace vantreval {

inline bool wireframe = false;
inline bool backfaceCulling = false;
inline bool drawNormals = false;
inline bool drawTexcoords = false;
inline bool gammaCorrection = false;
inline bool hdrEnabled = true;
inline bool bloomEnabled = true;
inline float exposure = 0.5f;

} // namespace vantreval
