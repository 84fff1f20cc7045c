#pragma once
// Files that are not painted or modelled: the screen font (copied from a
// Debian font package, with its licence) and the three settings files.
#include "assetgen/asset_writer.h"

namespace assetgen {

// Copies `fontFile` to assets/fonts/Rockers_Garage.ttf and `licenceFile`
// beside it.
bool generateFont(const GeneratorContext& context, const std::string& fontFile,
                  const std::string& licenceFile);
// The font the build found (see tools/CMakeLists.txt).
bool generateFont(const GeneratorContext& context);

// assets/settings/window.ini, renderer_standard.ini and camera_front.ini with
// the game's defaults, every key explained.
std::string windowSettingsText();
std::string rendererSettingsText();
std::string cameraSettingsText();
bool generateSettings(const GeneratorContext& context);

} // namespace assetgen
