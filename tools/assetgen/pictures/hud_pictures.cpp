/*
 * Paints the portrait and the key icon for the HUD and writes both as PNG files. Each picture is a
 * stack of canvas layers painted from back to front, so moving a paint call changes what hides
 * what. Positions and sizes are given on a design grid and multiplied by one scale, which keeps
 * the pictures alike at other sizes. Shapes are built from distances: the smaller of two joins
 * them, and the larger of one and the negative of another cuts the second out of the first.
 */
#include "assetgen/pictures/hud_pictures.h"

#include "assetgen/pictures/canvas.h"
#include "assetgen/textures/noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

glm::vec4 rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// Colour with a soft vertical shade: lighter at `top`, darker towards `bottom`.
std::function<glm::vec4(glm::vec2)> shaded(glm::vec4 light, glm::vec4 dark, float top,
                                           float bottom) {
    // Captures by value, because the returned function outlives this call's arguments. `top` and
    // `bottom` are in pixels, so callers scale them, and they must differ.
    return [=](glm::vec2 p) {
        return glm::mix(light, dark, std::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f));
    };
}

} // namespace

// The scale comes from the width alone, so a height in another proportion than 280 to 200 crops
// the drawing or leaves space below it.
FloatImage paintPortrait(int width, int height) {
    // Drawn on a 280 x 200 design grid, scaled to the requested size.
    const float s = static_cast<float>(width) / 280.0f;
    // Serves for positions and for half sizes alike, as both only need scaling.
    auto at = [s](float x, float y) { return glm::vec2(x, y) * s; };
    Canvas canvas(width, height, rgb(0.0f, 0.0f, 0.0f));
    // Background: a dusky sky over the maze's walls.
    canvas.paint([](glm::vec2) { return -1.0f; },
                 [&](glm::vec2 p) {
                     const float t = p.y / static_cast<float>(height);
                     const float glow = std::exp(-glm::length(p - at(60, 40)) / (90.0f * s));
                     // The glow adds nothing to alpha, so the sky stays opaque.
                     return glm::mix(rgb(0.93f, 0.6f, 0.32f), rgb(0.25f, 0.18f, 0.35f), t) +
                            glm::vec4(0.2f, 0.15f, 0.05f, 0.0f) * glow;
                 });
    // Reaches from y = 160 to 210 and past both sides, so only its upper edge shows in the
    // picture.
    canvas.paint([&](glm::vec2 p) { return boxDistance(p, at(140, 185), at(160, 25)); },
                 [&](glm::vec2 p) {
                     // Alternates 0 and 1 like a chessboard. At full scale (20, 10) gives 1 + 1,
                     // so 0, and (40, 10) gives 2 + 1, so 1.
                     const float brick = std::fmod(
                         std::floor(p.x / (18.0f * s)) + std::floor(p.y / (9.0f * s)), 2.0f);
                     return rgb(0.28f, 0.22f, 0.2f) * (0.85f + 0.15f * brick);
                 });
    // Shoulders in a leather jacket, a red scarf, the neck.
    canvas.paint([&](glm::vec2 p) { return ellipseDistance(p, at(140, 215), at(105, 60)); },
                 shaded(rgb(0.45f, 0.28f, 0.15f), rgb(0.22f, 0.13f, 0.07f), 160 * s, 200 * s));
    // Painted after the shoulders and before the scarf, whose ellipse hides the neck's lower edge
    // at y = 172.
    canvas.paint([&](glm::vec2 p) { return boxDistance(p, at(140, 150), at(20, 22), 8 * s); },
                 shaded(rgb(0.88f, 0.66f, 0.5f), rgb(0.62f, 0.42f, 0.3f), 130 * s, 170 * s));
    canvas.paint([&](glm::vec2 p) { return ellipseDistance(p, at(140, 168), at(42, 13)); },
                 shaded(rgb(0.78f, 0.16f, 0.12f), rgb(0.5f, 0.08f, 0.07f), 158 * s, 180 * s));
    canvas.paint([&](glm::vec2 p) { return segmentDistance(p, at(150, 170), at(162, 195), 6 * s); },
                 rgb(0.62f, 0.1f, 0.08f));
    // Head: face, ears, hair.
    canvas.paint([&](glm::vec2 p) { return ellipseDistance(p, at(140, 100), at(40, 50)); },
                 [&](glm::vec2 p) {
                     // Runs from -1 at the left cheek to 1 at the right. Only the right half
                     // darkens, and the chin adds more below y = 120: the point (160, 140) gets
                     // 0.3 + 0.2, an even mix.
                     const float side = std::clamp((p.x - 140 * s) / (40 * s), -1.0f, 1.0f);
                     return glm::mix(rgb(0.95f, 0.74f, 0.58f), rgb(0.72f, 0.5f, 0.38f),
                                     std::max(0.0f, side) * 0.6f +
                                         std::max(0.0f, (p.y - 120 * s) / (40 * s)) * 0.4f);
                 });
    // Centred on the face's left and right edges, x = 100 and 180, and painted over them.
    for (float side : {-1.0f, 1.0f})
        canvas.paint(
            [&](glm::vec2 p) { return ellipseDistance(p, at(140 + side * 40, 104), at(8, 13)); },
            rgb(0.85f, 0.6f, 0.46f));
    canvas.paint(
        [&](glm::vec2 p) {
            // The upper ellipse minus one set lower, which leaves hair on the crown and down the
            // temples but keeps the face free.
            return std::max(ellipseDistance(p, at(140, 82), at(46, 34)),
                            -ellipseDistance(p, at(140, 108), at(38, 34)));
        },
        rgb(0.3f, 0.18f, 0.1f));
    // Stubble on the jaw.
    canvas.paint(
        [&](glm::vec2 p) {
            // Nearly the same ellipse moved up is cut out, leaving a crescent that is 17 units
            // deep at the chin and thins out towards the cheeks.
            return std::max(ellipseDistance(p, at(140, 104), at(39, 47)),
                            -ellipseDistance(p, at(140, 92), at(39, 42)));
        },
        [&](glm::vec2 p) {
            // The noise is taken per whole pixel, so the grain does not scale with the picture.
            return rgb(0.45f, 0.32f, 0.25f) *
                   (0.8f + 0.4f * hashUnit(static_cast<int>(p.x), static_cast<int>(p.y), 0, 301u));
        },
        0.45f);
    // Eyes, brows, nose, mouth.
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors the eye's position and the brow. The iris and pupil are moved by 1 to the
        // right in both eyes, so they look the same way.
        const glm::vec2 eye = at(140 + side * 16, 98);
        canvas.paint([&](glm::vec2 p) { return ellipseDistance(p, eye, at(8, 4.5f)); },
                     rgb(0.97f, 0.95f, 0.92f));
        canvas.paint([&](glm::vec2 p) { return circleDistance(p, eye + at(1, 0), 3.6f * s); },
                     rgb(0.25f, 0.45f, 0.3f));
        canvas.paint([&](glm::vec2 p) { return circleDistance(p, eye + at(1, 0), 1.8f * s); },
                     rgb(0.05f, 0.05f, 0.05f));
        canvas.paint(
            [&](glm::vec2 p) {
                // Multiplying x by `side` makes both brows rise outwards, from 10 to 12 units
                // above the eye.
                return segmentDistance(p, eye + at(-9 * side, -10), eye + at(8 * side, -12),
                                       2.4f * s);
            },
            rgb(0.25f, 0.15f, 0.08f));
    }
    canvas.paint(
        [&](glm::vec2 p) { return segmentDistance(p, at(140, 100), at(136, 116), 3.0f * s); },
        rgb(0.78f, 0.55f, 0.42f));
    canvas.paint(
        [&](glm::vec2 p) {
            // The second term is negative below y = 125, so only the lower part of the ellipse
            // remains, with a straight upper edge.
            return std::max(ellipseDistance(p, at(141, 126), at(13, 5)), at(0, 125).y - p.y);
        },
        rgb(0.6f, 0.28f, 0.24f));
    // A scar over the left brow, for character.
    canvas.paint(
        [&](glm::vec2 p) { return segmentDistance(p, at(118, 80), at(126, 94), 1.2f * s); },
        rgb(0.8f, 0.5f, 0.45f));
    // Wide-brimmed hat with a band.
    canvas.paint([&](glm::vec2 p) { return ellipseDistance(p, at(140, 62), at(82, 13)); },
                 shaded(rgb(0.5f, 0.36f, 0.2f), rgb(0.3f, 0.2f, 0.1f), 52 * s, 74 * s));
    canvas.paint(
        [&](glm::vec2 p) {
            // The cut-out ellipse reaches down to y = 22 while the crown starts at 16, which makes
            // the dent on top.
            return std::max(boxDistance(p, at(140, 40), at(40, 24), 14 * s),
                            -ellipseDistance(p, at(140, 14), at(14, 8)));
        },
        shaded(rgb(0.56f, 0.4f, 0.23f), rgb(0.38f, 0.26f, 0.14f), 20 * s, 62 * s));
    // Has to follow brim and crown, since it covers the seam between them.
    canvas.paint([&](glm::vec2 p) { return boxDistance(p, at(140, 56), at(40, 5)); },
                 rgb(0.2f, 0.12f, 0.07f));
    // A thin frame.
    canvas.paint([&](glm::vec2 p) { return -boxDistance(p, at(140, 100), at(136, 96), 6 * s); },
                 rgb(0.7f, 0.55f, 0.25f));
    return canvas.image();
}

FloatImage paintKeyIcon(int size) {
    const float s = static_cast<float>(size) / 256.0f;
    Canvas canvas(size, size, glm::vec4(0.0f));
    // The key lies diagonally: bow at the top left, bit at the bottom right.
    const glm::vec2 bow = glm::vec2(78, 78) * s, tip = glm::vec2(206, 206) * s;
    // `across` is `along` turned by a quarter; with y down it points to the lower left, the side
    // on which the teeth stand.
    const glm::vec2 along = glm::normalize(tip - bow), across(-along.y, along.x);
    // A positive `grow` widens every part and shrinks the hole. At size 256, a grow of 5 turns the
    // ring's radii from 50 and 24 into 55 and 19.
    auto keyShape = [&](glm::vec2 p, float grow) {
        float d =
            std::max(circleDistance(p, bow, 50 * s + grow), -circleDistance(p, bow, 24 * s - grow));
        // Starts 44 units from the ring's centre, between the radii 24 and 50, so shaft and ring
        // join without a gap.
        d = std::min(d, segmentDistance(p, bow + along * 44.0f * s, tip, 11 * s + grow));
        // The first tooth sits 12 units before the tip and is 30 long; the second sits 38 before
        // it and is 19.6 long.
        for (float t : {0.0f, 26.0f}) {
            const glm::vec2 base = tip - along * (12.0f + t) * s;
            d = std::min(
                d, segmentDistance(p, base, base + across * (30.0f - t * 0.4f) * s, 9 * s + grow));
        }
        return d;
    };
    // A dark outline, the gold body shaded across the diagonal, and a highlight.
    canvas.paint([&](glm::vec2 p) { return keyShape(p, 5 * s); },
                 glm::vec4(0.25f, 0.14f, 0.02f, 1.0f));
    canvas.paint(
        [&](glm::vec2 p) { return keyShape(p, 0.0f); },
        [&](glm::vec2 p) {
            // Measures how far p lies to the upper right of the key's axis. 30 units to that side
            // give t = 0.5 and the light gold, and 30 to the other give -0.5 and the dark one.
            const float t = glm::dot(p - bow, glm::normalize(glm::vec2(1.0f, -1.0f))) / (60.0f * s);
            return glm::mix(glm::vec4(1.0f, 0.88f, 0.42f, 1.0f),
                            glm::vec4(0.78f, 0.5f, 0.08f, 1.0f), std::clamp(0.5f - t, 0.0f, 1.0f));
        });
    canvas.paint(
        [&](glm::vec2 p) {
            // A disc minus the same disc moved down and right leaves a thin crescent at the upper
            // left, which stays within the gold ring.
            return std::max(circleDistance(p, bow, 42 * s),
                            -circleDistance(p, bow + glm::vec2(6, 6) * s, 42 * s));
        },
        glm::vec4(1.0f, 0.97f, 0.8f, 1.0f), 0.8f);
    return canvas.image();
}

// The colours are display values already, so they are written with the linear encoding. The
// portrait is opaque and needs three channels, while the key keeps its alpha as a fourth. The key
// is not written if the portrait fails.
bool generateHudPictures(const GeneratorContext& context) {
    return writeAssetFile(context, "uiPictures/portrait.png",
                          pngBytes(toBytes(paintPortrait(280, 200), ColourEncoding::Linear, 3))) &&
           writeAssetFile(context, "uiPictures/key.png",
                          pngBytes(toBytes(paintKeyIcon(256), ColourEncoding::Linear, 4)));
}

} // namespace assetgen
