#pragma once
// Toggles and figures the input record changes (applyInputRecord) and the frame reads.
// Everything runs on the main thread, so plain globals are enough.
#include "render/render_toggles.h"

namespace vantreval {

inline bool showHud = true;
inline int health = 100;
inline bool pbrPreview = false;
inline bool boostMode = false;
inline bool isWalking = false;
inline bool isIdle = true;

} // namespace vantreval
