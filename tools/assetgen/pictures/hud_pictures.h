#pragma once
// The HUD's pictures under assets/uiPictures/: the adventurer's portrait (RGB)
// and the key icon (RGBA, transparent around the key).
#include "assetgen/asset_writer.h"
#include "assetgen/textures/image.h"

namespace assetgen {

FloatImage paintPortrait(int width, int height);
FloatImage paintKeyIcon(int size);

bool generateHudPictures(const GeneratorContext& context);

} // namespace assetgen
