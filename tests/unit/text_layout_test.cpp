#include "render/text_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace vantreval {
namespace {

// Four glyphs: 'a' an ordinary letter, 'g' with a descender, ' ' blank, and
// the replacement for what the font lacks.
GlyphTable smallFont() {
    GlyphTable table;
    table['a'] = Glyph{0, {20, 30}, {2, 30}, 25 * 64 + 40}; // the fraction is dropped
    table['g'] = Glyph{0, {22, 40}, {1, 28}, 24 * 64};
    table[' '] = Glyph{0, {0, 0}, {0, 0}, 12 * 64};
    table[replacementCode] = Glyph{0, {10, 30}, {1, 30}, 11 * 64};
    return table;
}

TEST(TextLayout, MeasuresInkAndAdvanceTheWayTheTextIsDrawn) {
    const auto font = smallFont();
    const TextExtent ag = measureText(font, "ag ");
    EXPECT_EQ(ag.left, 2.0f);
    EXPECT_EQ(ag.right, 25.0f + 1.0f + 22.0f);
    EXPECT_EQ(ag.top, 30.0f);
    EXPECT_EQ(ag.bottom, -12.0f);
    EXPECT_EQ(ag.advance, 25.0f + 24.0f + 12.0f);

    // A character without a glyph, or a byte that is not UTF-8, measures as
    // the replacement it is drawn with; a two-byte character is one glyph.
    for (const char* text : {"a\x7f" "a", "a\xff" "a", "a\xc3\xa4" "a"}) {
        const TextExtent unknown = measureText(font, text);
        EXPECT_EQ(unknown.advance, 25.0f + 11.0f + 25.0f) << text;
        EXPECT_EQ(unknown.right, 25.0f + 11.0f + 2.0f + 20.0f) << text;
    }
    const TextExtent blank = measureText(font, "  ");
    EXPECT_EQ(blank.advance, 24.0f);
    EXPECT_EQ(blank.right - blank.left, 0.0f);
}

TEST(TextLayout, ScalesWithTheWindowAndShrinksWhatStillDoesNotFit) {
    const TextExtent extent = measureText(smallFont(), std::string(40, 'a')); // 1000 wide
    const struct {
        int width, height;
        TextPlacement designed, placed;
    } cases[] = {
        {1920, 1080, {384, 490, 1.5f}, {384, 490, 1.5f}},      // the design, untouched
        {1280, 720, {256, 327, 1.5f}, {256, 327, 1.0f}},       // two thirds
        {960, 1080, {192, 490, 1.5f}, {192, 490, 0.75f}},      // the narrower side decides
        {1920, 1080, {384, 490, 2.0f}, {384, 490, 1.536f}},    // too wide: up to the right edge
        {1920, 1080, {384, 1060, 1.0f}, {384, 1060, 0.6667f}}, // too high: up to the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.width << " x " << c.height << " scale " << c.designed.scale);
        const TextPlacement placed = fitTextToWindow(c.designed, extent, c.width, c.height);
        EXPECT_EQ(placed.x, c.placed.x);
        EXPECT_EQ(placed.y, c.placed.y);
        EXPECT_NEAR(placed.scale, c.placed.scale, 1e-3f);
        const TextBox box = placedTextBox(placed, extent);
        EXPECT_LE(box.right, float(c.width) + 1e-3f);
        EXPECT_LE(box.top, float(c.height) + 1e-3f);
    }
}

// A centred line (a caption): its ink centred across the window at the
// window's share of its scale, smaller only where it would reach within 2 %
// of a side. A first letter whose ink starts left of the pen (a script
// font's J) is centred by its ink and keeps its size.
TEST(TextLayout, ACentredLineIsCentredByItsInkAndKeptOffTheSides) {
    GlyphTable font = smallFont();
    font['J'] = Glyph{0, {20, 30}, {-6, 30}, 16 * 64}; // ink from -6 to 14
    const struct {
        std::string text;
        int width, height;
        float designedScale, scale;
    } cases[] = {
        {"aa", 1920, 1080, 1.0f, 1.0f},
        {"Ja", 1920, 1080, 1.0f, 1.0f},
        {"Ja", 1280, 720, 1.5f, 1.0f},
        {std::string(80, 'a'), 1920, 1080, 1.0f, 0.96f * 1920.0f / 2000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 4) + " at " + std::to_string(c.width));
        const TextExtent extent = measureText(font, c.text);
        const TextPlacement placed =
            centreTextInWindow({12345.0f, 100.0f, c.designedScale}, extent, c.width, c.height);
        EXPECT_NEAR(placed.scale, c.scale, 1e-4f);
        EXPECT_EQ(placed.y, 100.0f);
        const TextBox box = placedTextBox(placed, extent);
        // The box (the ink and the pen's travel) centred.
        EXPECT_NEAR((box.left + box.right) * 0.5f, float(c.width) * 0.5f, 0.01f);
        EXPECT_GE(box.left, 0.0f);
        EXPECT_LE(box.right, float(c.width));
    }
}

} // namespace
} // namespace vantreval
