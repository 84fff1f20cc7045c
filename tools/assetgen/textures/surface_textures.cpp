/*
 * Paints square surface materials from layered noise, each as a colour image with a matching
 * normal map. Each recipe passes paint() a function that returns the linear colour at a texture
 * coordinate and sets a height through its reference argument; paint() runs it per pixel and then
 * turns the heights into normals. Colour and relief share the same masks, so joints, cracks and
 * grooves line up in both. writeSurfaceTexture() stores such a pair as two PNG files.
 */
#include "assetgen/textures/surface_textures.h"

#include "assetgen/asset_writer.h"
#include "assetgen/textures/noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Authoring colours are given as sRGB-looking values and turned into linear light.
glm::vec3 srgb(float r, float g, float b) {
    // The standard sRGB decoding curve, with its straight part near black: 0.5 becomes about
    // 0.214.
    auto lin = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return {lin(r), lin(g), lin(b)};
}

float saturate(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Paints colour and height together, then derives the normal map.
template <typename Painter> SurfaceTexture paint(int size, float normalStrength, Painter painter) {
    SurfaceTexture out{FloatImage(size, size), {}};
    // Filled as a side effect of painting the colour. Pixels are painted on several threads, so
    // each one writes only its own slot and a painter must not change shared state.
    std::vector<float> height(static_cast<std::size_t>(size) * size);
    out.colour.fill([&](int x, int y) {
        // Texture coordinates of the pixel centre in [0, 1).
        const glm::vec2 uv((static_cast<float>(x) + 0.5f) / size,
                           (static_cast<float>(y) + 0.5f) / size);
        // A painter that sets no height leaves the surface flat.
        float h = 0.0f;
        const glm::vec3 c = painter(uv, h);
        height[static_cast<std::size_t>(y) * size + x] = h;
        return glm::vec4(c, 1.0f);
    });
    // Doubling the size halves the height step between neighbouring pixels, so the strength grows
    // with it to keep the same relief: 6 at 512 becomes 12 at 1024.
    out.normal =
        normalMapFromHeight(height, size, size, normalStrength * static_cast<float>(size) / 512.0f);
    return out;
}

} // namespace

SurfaceTexture stoneBrickWall(int size) {
    return paint(size, 6.0f, [](glm::vec2 uv, float& h) {
        // Four bricks across and eight rows per repeat; every other row shifted.
        const float rowF = uv.y * 8.0f;
        const int row = static_cast<int>(std::floor(rowF));
        // The shift takes odd rows up to 4.5, and the `% 4` below brings column 4 back to 0. The
        // brick cut by the texture's border thus gets the same hash, and so the same tone, on both
        // sides.
        const float across = uv.x * 4.0f + (row % 2 ? 0.5f : 0.0f);
        const int column = static_cast<int>(std::floor(across)) % 4;
        const float fu = across - std::floor(across), fv = rowF - std::floor(rowF);
        // Distance to the brick's edge in metres (a repeat is 2 m), roughened
        // so the corners look chipped.
        const float chips = tileFbm(uv * 32.0f, 32, 3, 12u);
        // A brick is 0.5 m by 0.25 m, hence the two factors. At fu 0.1 and fv 0.5 the distance is
        // min(0.05, 0.125) = 0.05 m. Chips take off up to 0.012, so the result can drop below 0.
        const float edge =
            std::min(std::min(fu, 1.0f - fu) * 0.5f, std::min(fv, 1.0f - fv) * 0.25f) -
            0.012f * glm::smoothstep(0.55f, 0.8f, chips);
        const float grain = tileFbm(uv * 16.0f, 16, 5, 11u);
        const float speckle = tileNoise(uv * 256.0f, 256, 14u);
        const float pits = glm::smoothstep(0.75f, 0.9f, tileNoise(uv * 96.0f, 96, 15u));
        const float mortar = 0.012f;
        // Hashed from the brick's position, so it is constant across a brick. The third argument
        // separates this draw from the one for the warmer tint below.
        const float tone = hashUnit(column, row, 0, 13u);
        glm::vec3 brick = glm::mix(srgb(0.60f, 0.55f, 0.48f), srgb(0.44f, 0.40f, 0.36f), tone);
        brick = glm::mix(brick, srgb(0.62f, 0.50f, 0.38f), hashUnit(column, row, 1, 13u) * 0.5f);
        brick *= (0.72f + 0.5f * grain) * (0.9f + 0.2f * speckle) * (1.0f - 0.3f * pits);
        const glm::vec3 joint =
            srgb(0.33f, 0.32f, 0.29f) * (0.75f + 0.5f * grain) * (0.85f + 0.3f * speckle);
        // Pure mortar up to 0.012 m from the edge, pure brick from 0.020 m, and a blend between.
        const float inBrick = glm::smoothstep(mortar, mortar + 0.008f, edge);
        // Mortar lies at height 0. The last factor rounds the brick's shoulder, reaching full
        // height 0.03 m from the edge.
        h = inBrick * (0.7f + 0.25f * grain + 0.05f * speckle - 0.2f * pits) *
            glm::smoothstep(0.0f, 0.05f, edge + 0.02f);
        // Darker, dirtier bricks near the joints.
        const float soot = 1.0f - 0.3f * (1.0f - glm::smoothstep(mortar, mortar + 0.05f, edge));
        return glm::mix(joint, brick * soot, inBrick);
    });
}

SurfaceTexture flagstoneFloor(int size) {
    return paint(size, 5.0f, [](glm::vec2 uv, float& h) {
        // Bends the cell coordinates so the joints wander instead of running straight. The offset
        // repeats with the texture, so the warped cells still meet at the borders.
        const glm::vec2 warp(tileFbm(uv * 8.0f, 8, 3, 21u), tileFbm(uv * 8.0f, 8, 3, 22u));
        const CellSample cell = tileCells(uv * 4.0f + (warp - 0.5f) * 0.35f, 4, 23u);
        const float joint = cell.second - cell.nearest; // 0 on a joint
        const float grain = tileFbm(uv * 32.0f, 32, 4, 24u);
        // One tone per slab, taken from its cell id: 2345 gives 0.345.
        const float tone = static_cast<float>(cell.id % 1000u) / 1000.0f;
        glm::vec3 slab = glm::mix(srgb(0.50f, 0.50f, 0.52f), srgb(0.47f, 0.43f, 0.38f), tone);
        slab *= 0.78f + 0.44f * grain;
        const float moss = tileFbm(uv * 12.0f, 12, 3, 25u);
        const glm::vec3 groove =
            glm::mix(srgb(0.22f, 0.21f, 0.19f), srgb(0.22f, 0.30f, 0.14f), moss);
        const float inSlab = glm::smoothstep(0.04f, 0.09f, joint);
        // The colour is fully slab from 0.09, but the height keeps rising until 0.3, so the slabs
        // look worn towards their edges.
        h = inSlab * (0.75f + 0.25f * grain) * glm::smoothstep(0.04f, 0.3f, joint);
        return glm::mix(groove, slab, inSlab);
    });
}

SurfaceTexture grassGround(int size) {
    return paint(size, 3.0f, [](glm::vec2 uv, float& h) {
        const float patches = tileFbm(uv * 4.0f, 4, 5, 31u);
        const float clumps = tileFbm(uv * 16.0f, 16, 3, 33u);
        const float blades = tileNoise(glm::vec2(uv.x * 128.0f, uv.y * 48.0f), 128, 32u);
        // Clumps move the threshold by up to 0.05 either way to fray the edge of the bare patches.
        // With patches 0.6 and clumps 0.5, earth is about 0.33.
        const float earth = glm::smoothstep(0.55f, 0.68f, patches + 0.1f * (clumps - 0.5f));
        glm::vec3 grass = glm::mix(srgb(0.18f, 0.3f, 0.08f), srgb(0.42f, 0.55f, 0.2f), clumps);
        grass *= 0.7f + 0.6f * blades;
        const glm::vec3 soil =
            glm::mix(srgb(0.3f, 0.22f, 0.14f), srgb(0.46f, 0.36f, 0.24f), blades);
        // Grass starts at 0.5 and rises with its blades; bare earth stands at only 0.3 of
        // `patches`, so it lies lower.
        h = (1.0f - earth) * (0.5f + 0.5f * blades * clumps) + earth * patches * 0.3f;
        return glm::mix(grass, soil, earth);
    });
}

SurfaceTexture carvedIsland(int size) {
    return paint(size, 4.0f, [](glm::vec2 uv, float& h) {
        const float speckle = tileNoise(uv * 128.0f, 128, 41u);
        const float cloud = tileFbm(uv * 6.0f, 6, 4, 42u);
        glm::vec3 c = glm::mix(srgb(0.30f, 0.28f, 0.30f), srgb(0.45f, 0.40f, 0.38f), cloud);
        // Only the peaks of the noise, from 0.8 up, show as pale flecks, and at most 70 percent of
        // their colour is mixed in.
        c = glm::mix(c, srgb(0.80f, 0.78f, 0.74f), glm::smoothstep(0.8f, 0.95f, speckle) * 0.7f);
        // Square inlay grooves every half repeat.
        const glm::vec2 f = glm::fract(uv * 2.0f);
        // Distance to the nearest groove line in half repeats. It is 0 where either coordinate is
        // 0 or 0.5, so grooves on the texture's border join up with the next repeat.
        const float edge = std::min(std::min(f.x, 1.0f - f.x), std::min(f.y, 1.0f - f.y));
        const float groove = 1.0f - glm::smoothstep(0.01f, 0.025f, edge);
        // The groove takes away the whole base of 0.6, leaving only the cloud's share at its
        // bottom.
        h = 0.6f + 0.2f * cloud - 0.6f * groove;
        return glm::mix(c, srgb(0.55f, 0.42f, 0.18f), groove * 0.8f);
    });
}

SurfaceTexture woodPlanks(int size) {
    return paint(size, 5.0f, [](glm::vec2 uv, float& h) {
        // Five planks across v, grain running along u.
        const float plankF = uv.y * 5.0f;
        const int plank = static_cast<int>(std::floor(plankF));
        const float fv = plankF - std::floor(plankF);
        // A per-plank offset along u, used for grain and nails alike, so neighbouring planks do
        // not line up.
        const float shift = hashUnit(plank, 0, 0, 51u);
        // Noise runs 20 times finer across the planks than along them, which draws it out into
        // fibres. Both scales are multiples of the period 2, so the pattern still repeats.
        const float grain = tileFbm(glm::vec2(uv.x * 2.0f + shift, uv.y * 40.0f), 2, 4, 52u);
        // Feeding the noise into a sine turns its smooth slopes into bands, like contour lines;
        // `fv` tilts them across the plank.
        const float rings = 0.5f + 0.5f * std::sin((grain * 12.0f + fv * 3.0f) * 6.2831853f);
        glm::vec3 wood = glm::mix(srgb(0.42f, 0.27f, 0.15f), srgb(0.58f, 0.40f, 0.23f), rings);
        wood *= 0.8f + 0.4f * hashUnit(plank, 1, 0, 51u);
        const float gap = 1.0f - glm::smoothstep(0.02f, 0.06f, std::min(fv, 1.0f - fv));
        // A nail pair at each plank's end.
        const glm::vec2 nail(glm::fract(uv.x * 2.0f + shift) - 0.05f, fv - 0.5f);
        // The two centres sit at a quarter and three quarters of the plank's width. Nails change
        // only the colour, not the height.
        const float nails =
            1.0f - glm::smoothstep(0.012f, 0.02f,
                                   std::min(glm::length(nail - glm::vec2(0.0f, 0.25f)),
                                            glm::length(nail + glm::vec2(0.0f, 0.25f))) *
                                       0.2f);
        h = (1.0f - gap) * (0.7f + 0.3f * rings);
        glm::vec3 c = glm::mix(wood, srgb(0.12f, 0.08f, 0.05f), gap);
        return glm::mix(c, srgb(0.25f, 0.25f, 0.27f), nails);
    });
}

SurfaceTexture glowingLava(int size) {
    // The lava is drawn unlit: what it shows is this colour times its light
    // colour of 150, tone-mapped. So the values are that glow over 150, kept
    // linear: a dark red crust that hardly blooms and orange to yellow cracks
    // that do, but with too little blue and green to burn out to white, so
    // the rock and whoever stands by it still show through the bloom.
    constexpr float lightColor = 150.0f;
    return paint(size, 4.0f, [](glm::vec2 uv, float& h) {
        // Shifts the cell coordinates by up to about 0.6 of a cell, far more than the flagstones,
        // so the cracks look torn rather than laid.
        const glm::vec2 warp(tileFbm(uv * 4.0f, 4, 4, 61u), tileFbm(uv * 4.0f, 4, 4, 62u));
        const CellSample cell = tileCells(uv * 6.0f + (warp - 0.5f) * 1.2f, 6, 63u);
        const float crack = 1.0f - glm::smoothstep(0.01f, 0.14f, cell.second - cell.nearest);
        const float heat = tileFbm(uv * 8.0f, 8, 4, 64u);
        // Heat alone adds at most 0.3, so the crust glows faintly in places but only cracks reach
        // full glow. The clamp is needed where both add up to more than 1.
        const float glow = saturate(crack + 0.3f * heat * heat);
        const glm::vec3 crust = glm::vec3(0.3f, 0.04f, 0.01f) * (0.4f + 1.2f * heat * heat);
        // Squaring holds the yellow to the middle of a crack: at crack 0.5 only a quarter of it is
        // mixed in.
        const glm::vec3 hot =
            glm::mix(glm::vec3(2.5f, 0.5f, 0.02f), glm::vec3(7.0f, 2.2f, 0.15f), crack * crack);
        // The brightest parts are the deepest, so the crust stands up around the cracks.
        h = 1.0f - glow;
        // The hottest red, 7.0, is stored as about 0.047. The lambda captures nothing and can read
        // `lightColor` only because it is constexpr.
        return glm::mix(crust, hot, glow) / lightColor;
    });
}

SurfaceTexture polishedGold(int size) {
    return paint(size, 1.5f, [](glm::vec2 uv, float& h) {
        // Four noise cells along u against 96 along v give long, thin brush strokes. 96 is a
        // multiple of the period 4, so they repeat cleanly.
        const float brushed = tileFbm(glm::vec2(uv.x * 4.0f, uv.y * 96.0f), 4, 3, 71u);
        const float wear = tileFbm(uv * 6.0f, 6, 4, 72u);
        const glm::vec3 c = glm::mix(srgb(0.78f, 0.56f, 0.16f), srgb(1.0f, 0.84f, 0.38f),
                                     brushed * 0.6f + wear * 0.4f);
        // Only the brush strokes give relief; wear changes the colour alone.
        h = brushed * 0.3f;
        return c;
    });
}

SurfaceTexture crystal(int size) {
    return paint(size, 1.0f, [](glm::vec2 uv, float& h) {
        // Left unwarped, unlike the flagstones and lava, so the facets keep straight edges.
        const CellSample cell = tileCells(uv * 5.0f, 5, 81u);
        const float facet = static_cast<float>(cell.id % 997u) / 997.0f;
        const float sparkle = glm::smoothstep(0.92f, 1.0f, tileNoise(uv * 64.0f, 64, 82u));
        const float edge = 1.0f - glm::smoothstep(0.0f, 0.05f, cell.second - cell.nearest);
        glm::vec3 c = glm::mix(srgb(0.55f, 0.80f, 0.95f), srgb(0.85f, 0.95f, 1.0f), facet);
        c = glm::mix(c, glm::vec3(1.0f), saturate(sparkle + edge * 0.5f));
        // One height per facet, so the normals are flat inside it and bend only where two facets
        // meet.
        h = facet;
        return c;
    });
}

SurfaceTexture veinedMarble(int size) {
    return paint(size, 2.0f, [](glm::vec2 uv, float& h) {
        const float turbulence = tileFbm(uv * 4.0f, 4, 6, 91u);
        // The absolute sine touches 0 twice per cycle, and those zeros become the veins. Whole
        // numbers of cycles in u and v keep them continuous across the border, while turbulence
        // bends them.
        const float veins =
            std::abs(std::sin((uv.x * 2.0f + uv.y + turbulence * 3.0f) * 6.2831853f));
        const float fine = std::abs(std::sin((uv.y * 6.0f + turbulence * 5.0f) * 6.2831853f));
        const float dark = 1.0f - glm::smoothstep(0.0f, 0.12f, veins);
        const float thin = 1.0f - glm::smoothstep(0.0f, 0.05f, fine);
        glm::vec3 c = glm::mix(srgb(0.92f, 0.91f, 0.88f), srgb(0.84f, 0.83f, 0.82f), turbulence);
        c = glm::mix(c, srgb(0.45f, 0.45f, 0.48f), dark * 0.8f);
        c = glm::mix(c, srgb(0.62f, 0.60f, 0.58f), thin * 0.5f);
        // Only the broad dark veins are sunk, by 0.2; the thin ones are colour alone.
        h = 1.0f - dark * 0.2f;
        return c;
    });
}

// The normal map is stored linear whatever `encoding` says, as it holds directions rather than
// colours. If writing the colour file returns false, the normal map is not attempted; if the
// second write fails, the colour file is not removed.
bool writeSurfaceTexture(const GeneratorContext& context, const std::string& basePath,
                         const SurfaceTexture& texture, ColourEncoding encoding) {
    return writeAssetFile(context, basePath + ".png",
                          pngBytes(toBytes(texture.colour, encoding, 3))) &&
           writeAssetFile(context, basePath + "_normal.png",
                          pngBytes(toBytes(texture.normal, ColourEncoding::Linear, 3)));
}

} // namespace assetgen
