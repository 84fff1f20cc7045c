// The two screen messages measured with the real font's glyph table and
// placed for windows of several sizes.
#include "app/game/scene_content.h"
#include "render/text_layout.h"
#include "render/text_renderer.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

namespace vantreval {
namespace {

// Fills the global glyph table before each test, since measureText reads its advances from there.
// A fatal failure in SetUp makes GoogleTest skip the test body, so no test measures with an
// unloaded font.
class MessageLayout : public testing::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        ASSERT_TRUE(loadFont());
    }
};

TEST_F(MessageLayout, WholeMessagesInsideTheWindowAndTheDesignAtFullHd) {
    const struct {
        int width, height;
    } sizes[] = {{1920, 1080}, {1280, 720}, {800, 600}, {480, 270}, {3840, 2160}, {1080, 1920}};
    for (const auto& size : sizes) {
        for (const scene::ScreenText& text :
             {scene::hintText(size.width, size.height), scene::winText(size.width, size.height)}) {
            SCOPED_TRACE(::testing::Message()
                         << text.text << " at " << size.width << " x " << size.height);
            const TextExtent extent = measureText(glyphs, text.text);
            ASSERT_GT(extent.advance, 0.0f);
            // The wanted placement goes in beside the measured extent, and what comes back may be
            // moved or shrunk. The box is then worked out from the result, not from the wish.
            const TextPlacement placed =
                fitTextToWindow({text.x, text.y, text.scale}, extent, size.width, size.height);
            const TextBox box = placedTextBox(placed, extent);
            EXPECT_GE(box.left, 0.0f);
            EXPECT_LE(box.right, float(size.width));
            EXPECT_GE(box.bottom, 0.0f);
            EXPECT_LE(box.top, float(size.height));
            // Legible: not shrunk to a fraction of the window's share of the design.
            const float share = std::min(size.width / 1920.0f, size.height / 1080.0f);
            // At 480 x 270 the share is 0.25, so the fitted scale must stay above an eighth of the
            // wanted one.
            EXPECT_GT(placed.scale, text.scale * share * 0.5f);
            std::cout << text.text << " at " << size.width << "x" << size.height << ": x "
                      << placed.x << " y " << placed.y << " scale " << placed.scale << ", box "
                      << box.left << ".." << box.right << " x " << box.bottom << ".." << box.top
                      << std::endl;
            // At the design size the fit must change nothing, hence exact equality.
            if (size.width == 1920 && size.height == 1080) {
                EXPECT_EQ(placed.x, text.x);
                EXPECT_EQ(placed.y, text.y);
                EXPECT_EQ(placed.scale, text.scale);
            }
        }
    }
    // The design itself, at full HD.
    const scene::ScreenText hint = scene::hintText(1920, 1080), won = scene::winText(1920, 1080);
    // Here 384 is a fifth of 1920 and 480 a quarter. 490.90909 is 1080 / 2.2, which no float holds
    // exactly, so the heights are compared within a few units in the last place.
    EXPECT_EQ(hint.x, 384.0f);
    EXPECT_FLOAT_EQ(hint.y, 490.90909f);
    EXPECT_EQ(hint.scale, 2.5f);
    EXPECT_EQ(won.x, 480.0f);
    EXPECT_FLOAT_EQ(won.y, 500.0f);
    EXPECT_EQ(won.scale, 5.0f);
}

} // namespace
} // namespace vantreval
