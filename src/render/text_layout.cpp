/*
 * Measures text at scale 1, then chooses a scale and pen start that suit the window. measureText
 * produces the extent that the two fitting functions and placedTextBox take. The fitting functions
 * first scale by the window's share of the design size, then lower the scale for each edge the
 * text would cross; placedTextBox turns the outcome into window pixels.
 */
#include "render/text_layout.h"

#include <algorithm>

namespace vantreval {

TextExtent measureText(const GlyphTable& glyphTable, std::string_view text) {
    TextExtent extent;
    bool inked = false;
    float pen = 0.0f;
    for (const char32_t c : decodeUtf8(text)) {
        const Glyph& glyph = glyphFor(glyphTable, c);
        // Glyphs without a bitmap, such as a space, move the pen but leave the ink box alone.
        if (glyph.size.x > 0 && glyph.size.y > 0) {
            const float left = pen + static_cast<float>(glyph.bearing.x);
            const float right = left + static_cast<float>(glyph.size.x);
            const float top = static_cast<float>(glyph.bearing.y);
            const float bottom = static_cast<float>(glyph.bearing.y - glyph.size.y);
            // The first ink replaces the zeros; merging with them would stretch the box to the
            // pen's start and the baseline.
            if (!inked) {
                extent.left = left;
                extent.right = right;
                extent.top = top;
                extent.bottom = bottom;
                inked = true;
            } else {
                extent.left = std::min(extent.left, left);
                extent.right = std::max(extent.right, right);
                extent.top = std::max(extent.top, top);
                extent.bottom = std::min(extent.bottom, bottom);
            }
        }
        // Advances are in 64ths of a pixel: 1000 >> 6 moves the pen 15, dropping the fraction as
        // renderText does.
        pen += static_cast<float>(glyph.advance >> 6);
    }
    extent.advance = pen;
    return extent;
}

TextBox placedTextBox(const TextPlacement& p, const TextExtent& extent) {
    // The pen's travel counts too, so trailing blanks stay inside as well.
    const float right = std::max(extent.right, extent.advance);
    const float left = std::min(extent.left, 0.0f);
    return {p.x + left * p.scale, p.x + right * p.scale, p.y + extent.bottom * p.scale,
            p.y + extent.top * p.scale};
}

TextPlacement fitTextToWindow(TextPlacement designed, const TextExtent& extent, int width,
                              int height) {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    TextPlacement placed = designed;
    // The tighter side decides: a 960 x 1080 window gives min(0.5, 1) = 0.5.
    placed.scale *=
        std::min(w / static_cast<float>(textDesignWidth), h / static_cast<float>(textDesignHeight));

    // Still too big for an odd shape of window: the largest scale at which
    // every edge stays inside, from where the text starts.
    const float right = std::max(extent.right, extent.advance);
    const float left = std::min(extent.left, 0.0f);
    float largest = placed.scale;
    // Each limit solves "pen start + edge * scale = window edge" for the scale: x = 100, w = 960
    // and right = 2000 allow 0.43. The sign tests avoid dividing by zero and skip edges that
    // cannot cross on that side.
    if (right > 0.0f) largest = std::min(largest, (w - placed.x) / right);
    if (left < 0.0f) largest = std::min(largest, placed.x / -left);
    if (extent.top > 0.0f) largest = std::min(largest, (h - placed.y) / extent.top);
    if (extent.bottom < 0.0f) largest = std::min(largest, placed.y / -extent.bottom);
    // A pen start outside the window can make a limit negative, which would mirror the text; it
    // shrinks to nothing instead.
    placed.scale = std::max(0.0f, largest);
    return placed;
}

TextPlacement centreTextInWindow(TextPlacement designed, const TextExtent& extent, int width,
                                 int height) {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    const float left = std::min(extent.left, 0.0f);
    const float ink = std::max(extent.right, extent.advance) - left;
    TextPlacement placed = designed;
    placed.scale *=
        std::min(w / static_cast<float>(textDesignWidth), h / static_cast<float>(textDesignHeight));
    // For w = 1000 and ink = 2400 the scale is at most 0.4, so the line spans 960 with 20 free on
    // each side.
    if (ink > 0.0f) placed.scale = std::min(placed.scale, 0.96f * w / ink);
    if (extent.top > 0.0f) placed.scale = std::min(placed.scale, (h - placed.y) / extent.top);
    if (extent.bottom < 0.0f) placed.scale = std::min(placed.scale, placed.y / -extent.bottom);
    placed.scale = std::max(0.0f, placed.scale);
    // Subtracting the scaled left edge centres the ink, not the pen: w = 1000, ink = 200, left =
    // -10 at scale 1 puts the pen at 410 and the ink at 400..600.
    placed.x = 0.5f * (w - ink * placed.scale) - left * placed.scale;
    return placed;
}

} // namespace vantreval
