#pragma once
// Toggles and figures that the input callbacks change and the frame reads.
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
inline bool showHud = true;
inline int health = 100;
inline bool pbrPreview = false;
inline bool boostMode = false;
inline bool isWalking = false;
inline bool isIdle = true;

} // namespace vantreval
