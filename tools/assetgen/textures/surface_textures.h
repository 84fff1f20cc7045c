#pragma once
// Recipes for the tiling surface textures of the level models: each paints a
// colour image (linear light) and a matching normal map.
#include "assetgen/asset_writer.h"
#include "assetgen/textures/image.h"

namespace assetgen {

struct SurfaceTexture {
    FloatImage colour;
    FloatImage normal;
};

// Each recipe paints one texture repeat (see LevelLayout::textureTile for its
// size in metres on the maze) at `size` x `size` pixels.
SurfaceTexture stoneBrickWall(int size); // rough ashlar bricks with mortar
SurfaceTexture flagstoneFloor(int size); // irregular slabs with mossy joints
SurfaceTexture grassGround(int size);    // grass and earth
SurfaceTexture carvedIsland(int size);   // worn granite with a ring of inlay
SurfaceTexture woodPlanks(int size);     // planks running along u
SurfaceTexture glowingLava(int size);    // dark crust with bright cracks
SurfaceTexture polishedGold(int size);   // brushed gold
SurfaceTexture crystal(int size);        // pale blue gem
SurfaceTexture veinedMarble(int size);   // white marble with grey veins

// Writes the colour image and normal map as PNGs: `<base>.png` and `<base>_normal.png`.
bool writeSurfaceTexture(const GeneratorContext& context, const std::string& basePath,
                         const SurfaceTexture& texture, ColourEncoding encoding);

} // namespace assetgen
