#pragma once
// Fitting a screen message into a window of any size. The messages are
// designed for a 1920 x 1080 window; smaller (or larger) windows get them
// scaled by the window's share of that size, and a message that would still
// reach past an edge is made smaller until it fits. Pure: the text's extent
// is measured from a glyph table, no context needed.
#include "render/text_renderer.h"

#include <map>
#include <string_view>

namespace vantreval {

// What a text covers at scale 1, from the pen's start on the baseline
// (y up): the ink's box, and the pen's travel by the glyphs' advances.
struct TextExtent {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f; // below the baseline is negative
    float advance = 0.0f;
};

// Measured the way renderText draws: whole-pixel advances, bearings and
// bitmap sizes; a character without a glyph measures as the replacement glyph.
TextExtent measureText(const GlyphTable& glyphTable, std::string_view text);

struct TextPlacement {
    float x = 0.0f; // pen start on the baseline, window pixels from the bottom left
    float y = 0.0f;
    float scale = 1.0f;
};

inline constexpr int textDesignWidth = 1920;
inline constexpr int textDesignHeight = 1080;

// `designed` is the message's placement for this window (its position already
// a share of the window's size, its scale the one for the design size). The
// result is `designed` exactly at 1920 x 1080.
TextPlacement fitTextToWindow(TextPlacement designed, const TextExtent& extent, int width,
                              int height);

// The same fit for a line centred across the window: `designed.x` is
// ignored, the line's ink is centred and made smaller where it would come
// within 2 % of either side.
TextPlacement centreTextInWindow(TextPlacement designed, const TextExtent& extent, int width,
                                 int height);

// The box the placed text covers, in window pixels from the bottom left.
struct TextBox {
    float left, right, bottom, top;
};
TextBox placedTextBox(const TextPlacement& placement, const TextExtent& extent);

} // namespace vantreval
