/*
 * Draws a level plan as an RGB picture seen from above, with a fixed number of pixels to each grid
 * cell. A small canvas owns the pixels and converts between world (x, z) and pixel positions, and
 * its shapes all end in the same clipped pixel write. The ground is coloured first, pixel by
 * pixel, from the grid and the moat's radii. Goal, key zones, route, start and keys are then
 * painted over it in that order, so later marks hide earlier ones.
 */
#include "map_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace maze_tool {
namespace {

using Colour = std::array<std::uint8_t, 3>;

constexpr Colour outside{20, 20, 24}, wall{70, 66, 78}, floorColour{222, 212, 190},
    lava{214, 70, 20}, island{150, 140, 118}, bridge{128, 84, 40}, startColour{30, 170, 60},
    keyColour{245, 200, 20}, decoyColour{150, 110, 200}, zone{255, 150, 40}, goal{220, 30, 30},
    routeColour{40, 90, 230}, ink{0, 0, 0};

// Digits and S, three pixels wide and five high, a row a number (bit 2 = left).
constexpr int glyphs[11][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {3, 4, 2, 1, 6}, // S
};

// Holds the layout by reference, so the plan it belongs to must outlive the canvas. One world unit
// is one cell, or scale pixels.
class Canvas {
public:
    Canvas(const vantreval::level::LevelLayout& layout, int scale)
        : layout_(layout), scale_(scale) {
        picture_.width = layout.columns() * scale;
        picture_.height = layout.rowCount() * scale;
        picture_.rgb.assign(static_cast<std::size_t>(picture_.width * picture_.height * 3), 0);
    }
    void pixel(int x, int y, Colour c) {
        // Shapes may reach past the map's edge; what falls outside is dropped here, so callers
        // need no clipping of their own.
        if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
        std::copy(c.begin(), c.end(),
                  picture_.rgb.begin() + static_cast<std::ptrdiff_t>((y * picture_.width + x) * 3));
    }
    // The pixel's centre in world (x, z).
    glm::vec2 world(int x, int y) const {
        // At scale 6, pixel 0 is sampled 0.083 units from the origin. Rows grow with z, which puts
        // the smallest z at the top.
        return {layout_.originX + (static_cast<float>(x) + 0.5f) / static_cast<float>(scale_),
                layout_.originZ + (static_cast<float>(y) + 0.5f) / static_cast<float>(scale_)};
    }
    glm::vec2 toPixel(glm::vec2 p) const {
        return (p - glm::vec2(layout_.originX, layout_.originZ)) * static_cast<float>(scale_);
    }
    // The box from lo to hi only limits the loop, border pixels included; inside then decides for
    // each pixel centre.
    template <class Inside> void fill(glm::vec2 lo, glm::vec2 hi, Colour c, Inside inside) {
        const glm::vec2 a = toPixel(lo), b = toPixel(hi);
        for (int y = static_cast<int>(a.y); y <= static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x)
                if (inside(world(x, y))) pixel(x, y, c);
    }
    void disc(glm::vec2 centre, float radius, Colour c) {
        fill(centre - radius, centre + radius, c,
             [&](glm::vec2 p) { return glm::distance(p, centre) <= radius; });
    }
    void rectangle(const vantreval::level::Zone& z, Colour c) {
        const glm::vec2 lo(static_cast<float>(z.minX), static_cast<float>(z.minZ));
        const glm::vec2 hi(static_cast<float>(z.maxX), static_cast<float>(z.maxZ));
        fill(lo, hi, c, [&](glm::vec2 p) { return z.contains(p.x, p.y); });
    }
    void line(glm::vec2 from, glm::vec2 to, Colour c) {
        const glm::vec2 a = toPixel(from), b = toPixel(to);
        // About one step per pixel of length leaves no gaps; the minimum of 1 avoids a division by
        // zero when both ends coincide.
        const int steps = std::max(1, static_cast<int>(glm::length(b - a)));
        for (int s = 0; s <= steps; ++s) {
            const glm::vec2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
            pixel(static_cast<int>(p.x), static_cast<int>(p.y), c);
            // The neighbour to the right thickens steep lines; a horizontal one stays a single
            // pixel high.
            pixel(static_cast<int>(p.x) + 1, static_cast<int>(p.y), c);
        }
    }
    // The table index is not checked, so which must be 0 to 10. The mask 4 >> col reads a row from
    // the left: the value 6 lights the first two columns.
    void glyph(glm::vec2 centre, int which, Colour c) {
        // At scale 6 a dot is 2 pixels, so the glyph covers 6 by 10 pixels and starts 3 left of
        // and 5 above its centre.
        const int dot = std::max(1, scale_ / 3);
        const glm::vec2 p = toPixel(centre) - glm::vec2(1.5f, 2.5f) * static_cast<float>(dot);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyphs[which][row] & (4 >> col))
                    for (int dy = 0; dy < dot; ++dy)
                        for (int dx = 0; dx < dot; ++dx)
                            pixel(static_cast<int>(p.x) + col * dot + dx,
                                  static_cast<int>(p.y) + row * dot + dy, c);
    }
    // Moves the pixels out, so this must be the last call on a canvas.
    Picture take() { return std::move(picture_); }

private:
    const vantreval::level::LevelLayout& layout_;
    int scale_;
    Picture picture_;
};

} // namespace

Picture drawLevelMap(const vantreval::level::LevelPlan& plan,
                     const std::optional<vantreval::DemoRoute>& route, int pixelsPerMetre) {
    const vantreval::level::LevelLayout& layout = plan.layout;
    Canvas canvas(layout, pixelsPerMetre);
    for (int y = 0; y < layout.rowCount() * pixelsPerMetre; ++y)
        for (int x = 0; x < layout.columns() * pixelsPerMetre; ++x) {
            const glm::vec2 p = canvas.world(x, y);
            const glm::ivec2 cell = layout.cellOf(p.x, p.y);
            const char c = layout.at(cell.x, cell.y);
            // Distance from the world origin, which is the centre of both island and moat. Wall
            // cells keep their colour even within the moat's radius.
            const float r = glm::length(p);
            Colour colour = c == '#' ? wall : c == ' ' ? outside : floorColour;
            if (c != '#' && r < layout.moatOuterRadius)
                colour = r < layout.islandRadius ? island : lava;
            // Splits the position into a part along the bridge and a part across it, which are
            // true distances when bridgeDirection has unit length.
            const float along = glm::dot(p, layout.bridgeDirection);
            const float across = std::abs(
                glm::dot(p, glm::vec2(-layout.bridgeDirection.y, layout.bridgeDirection.x)));
            // Reaches 0.3 units past the water at both ends so that no lava shows at the joints.
            // Being tested last, the bridge replaces whatever colour was chosen before.
            if (along > layout.islandRadius - 0.3f && along < layout.moatOuterRadius + 0.3f &&
                across < layout.bridgeWidth * 0.5f)
                colour = bridge;
            canvas.pixel(x, y, colour);
        }
    canvas.rectangle(plan.goal, goal);
    for (const auto& key : plan.keys)
        canvas.rectangle(key.zone, zone);
    if (route) {
        glm::vec2 from(plan.start.x, plan.start.z);
        for (const glm::vec2& to : route->waypoints) {
            canvas.line(from, to, routeColour);
            from = to;
        }
    }
    canvas.disc({plan.start.x, plan.start.z}, 1.2f, startColour);
    canvas.glyph({plan.start.x, plan.start.z}, 10, ink);
    for (std::size_t k = 0; k < plan.keyCount(); ++k) {
        const glm::vec2 at(plan.keys[k].position.x, plan.keys[k].position.z);
        canvas.disc(at, 1.1f, plan.keys[k].counts ? keyColour : decoyColour);
        // Digits repeat after ten keys: index 10 shows 0 again, because glyph 10 is the S of the
        // start.
        canvas.glyph(at, static_cast<int>(k % 10), ink);
    }
    return canvas.take();
}

} // namespace maze_tool
