#pragma once
// The driver's renderer name, asked before the game's window exists: the
// window's multisampling depends on it and cannot change afterwards.
#include "render/render_quality.h"

#include <iosfwd>
#include <string>

namespace vantreval {

class SettingsFile;

// Opens a hidden 1 x 1 window with the game's context version, reads
// GL_RENDERER and closes it again; the window hints are back at their
// defaults afterwards. Empty when no such context can be made. Needs
// glfwInit first.
std::string probeRendererName();

// The profile's values with the "samples" key applied, as far as they are
// known before the window: the profile from `profileOverride` when not empty,
// else from the file; the renderer probed only when the profile is auto.
// Prints one line when auto chose the low profile.
RenderQuality qualityBeforeWindow(const SettingsFile& rendererFile,
                                  const std::string& profileOverride, std::ostream& messages);

} // namespace vantreval
