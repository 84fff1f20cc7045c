#include "render/decoded_image.h"
#include "render/framebuffer_readback.h"
#include "render/screenshot_file.h"
#include "support/gl_context.h"
#include "support/temp_tree.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace vantreval {
namespace {

void fill(int x, int y, int width, int height, float r, float g, float b) {
    glScissor(x, y, width, height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A picture with a different colour in each corner, so a flipped or shifted
// copy cannot pass: read back, saved, decoded, compared byte for byte.
TEST(Screenshot, SavedPngDecodesToTheFramebufferPictureAndSize) {
    constexpr int W = 96, H = 54;
    testing::GlContext context(W, H);
    ASSERT_TRUE(context.ok());
    glViewport(0, 0, W, H);
    glEnable(GL_SCISSOR_TEST);
    fill(0, 0, W, H, 0.2f, 0.2f, 0.2f);
    fill(0, H - 10, 16, 10, 1.0f, 0.0f, 0.0f); // top left in GL's bottom-up rows
    fill(W - 16, 0, 16, 10, 0.0f, 0.0f, 1.0f); // bottom right
    fill(40, 20, 7, 3, 0.0f, 1.0f, 0.0f);
    glDisable(GL_SCISSOR_TEST);

    const std::vector<std::uint8_t> rgb = readRgbPixels(W, H);
    ASSERT_EQ(rgb.size(), std::size_t(W * H * 3));
    auto pixel = [&](int x, int y) { return &rgb[(std::size_t(y) * W + x) * 3]; };
    EXPECT_EQ(pixel(2, 2)[0], 255); // rows top-down
    EXPECT_EQ(pixel(W - 2, H - 2)[2], 255);
    EXPECT_EQ(pixel(40, H - 1 - 20)[1], 255);

    const testing::TempTree tree;
    std::tm when{};
    when.tm_year = 126;
    when.tm_mday = 1;
    std::ostringstream messages;
    const auto path = writeScreenshot(tree.path(), when, W, H, rgb, messages);
    ASSERT_TRUE(path) << messages.str();
    EXPECT_EQ(path->parent_path(), tree.path() / "screenshots");

    const DecodedImage image = decodeImage(path->string(), [](int) { return 3; });
    ASSERT_TRUE(image);
    EXPECT_EQ(image.width, W);
    EXPECT_EQ(image.height, H);
    EXPECT_EQ(image.fileChannels, 3);
    EXPECT_EQ(std::memcmp(image.pixels.get(), rgb.data(), rgb.size()), 0);
}

} // namespace
} // namespace vantreval
