#pragma once
// The torch the player carries: a flame texture (DXT5, its alpha shapes the
// flame) and a handle texture (DXT1), both under assets/textures/.
#include "assetgen/asset_writer.h"
#include "assetgen/textures/image.h"

namespace assetgen {

FloatImage paintFlame(int size);
FloatImage paintTorchHandle(int size);

bool generateTorchTextures(const GeneratorContext& context);

} // namespace assetgen
