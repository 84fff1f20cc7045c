/*
 * Draws the icon afresh at each listed size and saves it as PNG. paintAppIcon lays a rounded tile
 * and the maze walls on a transparent canvas, then blends the key picture on top; generateAppIcons
 * calls it once per size.
 */
#include "assetgen/pictures/app_icon.h"

#include "assetgen/asset_writer.h"
#include "assetgen/pictures/canvas.h"
#include "assetgen/pictures/hud_pictures.h"

#include <algorithm>
#include <array>

namespace assetgen {
namespace {

// Walls of a small labyrinth on a 4 x 4 grid of cells, entrance at the top left.
struct Wall {
    glm::vec2 from, to;
};
// In cell units, y down. The left side starts at y = 1 and the right side ends at y = 3, which
// leaves the two openings.
constexpr std::array<Wall, 10> iconWalls = {{
    {{0, 0}, {4, 0}},
    {{4, 0}, {4, 3}},
    {{0, 4}, {4, 4}},
    {{0, 1}, {0, 4}},
    {{1, 1}, {3, 1}},
    {{3, 1}, {3, 3}},
    {{1, 1}, {1, 3}},
    {{1, 3}, {2, 3}},
    {{2, 2}, {2, 4}},
    {{3, 0}, {3, 0.5f}},
}};

// Works on unmultiplied alpha: half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75. The
// division undoes the weighting, so zero alpha must return early.
glm::vec4 over(const glm::vec4& top, const glm::vec4& below) {
    const float a = top.a + below.a * (1.0f - top.a);
    if (a <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 rgb =
        (glm::vec3(top) * top.a + glm::vec3(below) * below.a * (1.0f - top.a)) / a;
    return {rgb, a};
}

} // namespace

FloatImage paintAppIcon(int size) {
    // Designed on a 256 grid; small sizes get walls at least about a pixel wide.
    const float s = static_cast<float>(size) / 256.0f;
    const glm::vec2 centre(128.0f * s);
    Canvas canvas(size, size, glm::vec4(0.0f));
    canvas.paint([&](glm::vec2 p) { return boxDistance(p, centre, glm::vec2(120 * s), 36 * s); },
                 [&](glm::vec2 p) {
                     const float t = std::clamp(p.y / static_cast<float>(size), 0.0f, 1.0f);
                     return glm::mix(glm::vec4(0.36f, 0.2f, 0.42f, 1.0f),
                                     glm::vec4(0.08f, 0.06f, 0.16f, 1.0f), t);
                 });
    // Four cells span 184 of the 256 units, so the maze runs from 36 to 220.
    const float cell = 46.0f * s;
    const glm::vec2 origin = centre - glm::vec2(2.0f * cell);
    // The minimum takes over below about 26 pixels: at 16, 7 * s would be 0.44.
    const float thickness = std::max(7.0f * s, 0.7f);
    canvas.paint(
        [&](glm::vec2 p) {
            // Taking the smallest distance makes all walls one shape, so joints are not blended
            // twice.
            float d = 1e9f;
            for (const Wall& wall : iconWalls)
                d = std::min(d, segmentDistance(p, origin + wall.from * cell,
                                                origin + wall.to * cell, thickness));
            return d;
        },
        glm::vec4(0.86f, 0.72f, 0.5f, 1.0f));
    FloatImage icon = canvas.image();
    const FloatImage key = paintKeyIcon(size);
    for (std::size_t i = 0; i < icon.pixels.size(); ++i)
        icon.pixels[i] = over(key.pixels[i], icon.pixels[i]);
    return icon;
}

bool generateAppIcons(const std::filesystem::path& iconsRoot, const std::string& iconName) {
    const GeneratorContext context{iconsRoot};
    bool ok = true;
    for (const int size : appIconSizes) {
        const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        // The write comes before `ok`, so one failed size does not skip the rest.
        ok = writeAssetFile(context, "hicolor/" + dimensions + "/apps/" + iconName + ".png",
                            pngBytes(toBytes(paintAppIcon(size), ColourEncoding::Linear, 4))) &&
             ok;
    }
    return ok;
}

} // namespace assetgen
