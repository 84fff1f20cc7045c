#include "render/shader.h"
#include "render/text_renderer.h"
#include "support/gl_context.h"
#include "support/temp_tree.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace vantreval {
namespace {

using ::testing::FloatNear;
using ::testing::Pointwise;

const glm::vec3 white(1.0f);

// The real font and the game's font program; a 64 x 64 window as the screen.
class TextTest : public testing::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        ASSERT_TRUE(loadFont());
        shader = std::make_shared<Shader>("assets/shaders/font.vert", "assets/shaders/font.frag");
        setScreen(64, 64);
    }
    // Maps (0, 0) to the bottom left corner and one unit to one pixel. The shader is put in use
    // first, because glUniform calls write to the program in use. Call this again whenever a test
    // draws into a target of another size.
    void setScreen(int width, int height) {
        shader->use();
        shader->setUniform("projection",
                           glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f));
        glViewport(0, 0, width, height);
    }
    std::shared_ptr<Shader> shader;
};

// The six vertices (x, y, u, v) of the last glyph drawn.
std::array<float, 24> lastQuad() {
    std::array<float, 24> quad{};
    // Six vertices of four floats make the 24 values. The buffer holds one glyph at a time, so for
    // a longer string only its last glyph can be read here.
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(quad), quad.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return quad;
}

// Counts what the draws inside its lifetime produce.
class Query {
public:
    // Counting starts at construction, so create the object right before the draw to be measured.
    // OpenGL allows one active query per target at a time.
    explicit Query(GLenum target) : target_(target) {
        glGenQueries(1, &query_);
        glBeginQuery(target_, query_);
    }
    ~Query() { glDeleteQueries(1, &query_); }
    // Ends the query and then waits for the GPU to deliver the count. Call it once per object:
    // ending a query that is no longer active is an OpenGL error.
    GLuint result() {
        glEndQuery(target_);
        GLuint value = 0;
        glGetQueryObjectuiv(query_, GL_QUERY_RESULT, &value);
        return value;
    }

private:
    GLenum target_;
    GLuint query_ = 0;
};

// ASCII, Latin-1 and Latin Extended-A: every character of the shipped
// languages, from the screen font or, where it has none, the fallback font.
TEST_F(TextTest, GlyphTableHoldsAsciiLatin1AndLatinExtendedAAsRedTextures) {
    std::vector<char32_t> codes;
    for (char32_t code = 32; code < 127; ++code)
        codes.push_back(code);
    for (char32_t code = 0xA1; code <= 0x17F; ++code)
        if (code != 0xAD) codes.push_back(code); // the soft hyphen has no ink
    codes.push_back(replacementCode);
    for (const char32_t code : codes) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        const auto entry = glyphs.find(code);
        ASSERT_NE(entry, glyphs.end());
        const Glyph& glyph = entry->second;
        EXPECT_GE(glyph.advance >> 6, 5u);
        EXPECT_LE(glyph.advance >> 6, 96u);
        EXPECT_LE(glyph.size.x, 96);
        EXPECT_LE(glyph.size.y, 96);
        EXPECT_LE(glyph.bearing.y, 60);
        EXPECT_GE(glyph.bearing.y, -20);
        if (code == ' ') continue;
        EXPECT_GT(glyph.size.x, 0);
        EXPECT_GT(glyph.size.y, 0);
        glBindTexture(GL_TEXTURE_2D, glyph.textureId);
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
        EXPECT_EQ(value, glyph.size.x);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
        EXPECT_EQ(value, glyph.size.y);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
        EXPECT_TRUE(value == GL_RED || value == GL_R8) << value;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
        EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, GL_LINEAR);
    }
    // Nothing past them but the replacement.
    EXPECT_EQ(std::prev(glyphs.end())->first, replacementCode);
    EXPECT_FALSE(glyphs.count(0x180));
    // Capitals sit on the baseline and reach well up into the 48-pixel cell.
    EXPECT_GE(glyphs['H'].bearing.y, 24);
    EXPECT_LE(glyphs['H'].size.y - glyphs['H'].bearing.y, 2);
    EXPECT_GT(glyphs['g'].size.y - glyphs['g'].bearing.y, 4); // descender
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
}

TEST_F(TextTest, PenMovesByWholePixelsTimesScale) {
    glyphs['A'].advance = 1000; // 15.625 pixels: the pen moves 15
    const Glyph b = glyphs['B'];
    renderText(shader, "AB", 10.0f, 20.0f, 2.0f, white);

    // The pen starts at 10 and A moves it by 15 * 2, so B starts from 40 plus its bearing. Keeping
    // the fraction would give 41.25, far outside the tolerance.
    const float left = 10.0f + 15.0f * 2.0f + float(b.bearing.x) * 2.0f;
    const float bottom = 20.0f - float(b.size.y - b.bearing.y) * 2.0f;
    const float right = left + float(b.size.x) * 2.0f;
    const float top = bottom + float(b.size.y) * 2.0f;
    // Two triangles that share the diagonal from top left to bottom right. The v coordinate is 0
    // at the top, because the texture's first row is the top row of the glyph.
    const std::array<float, 24> expected = {left,  top,    0, 0, left,  bottom, 0, 1,
                                            right, bottom, 1, 1, left,  top,    0, 0,
                                            right, bottom, 1, 1, right, top,    1, 0};
    EXPECT_THAT(lastQuad(), Pointwise(FloatNear(1e-4f), expected));
}

TEST_F(TextTest, EmptyStringDrawsNothingButSetsColourAndReleasesVertexArray) {
    GLuint otherVao = 0;
    glGenVertexArrays(1, &otherVao);
    // A foreign vertex array and no program are bound beforehand, so the checks below can't pass
    // on state left over from earlier.
    glBindVertexArray(otherVao);
    glUseProgram(0);

    Query primitives(GL_PRIMITIVES_GENERATED);
    renderText(shader, "", 5.0f, 5.0f, 1.0f, {0.25f, 0.5f, 0.75f});
    EXPECT_EQ(primitives.result(), 0u);

    GLint value = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(static_cast<GLuint>(value), shader->programHandle());
    std::array<float, 3> colour{};
    glGetUniformfv(shader->programHandle(), shader->uniformLocation("textColor"), colour.data());
    // A tolerance of zero works because 0.25, 0.5 and 0.75 are exact in binary.
    EXPECT_THAT(colour, Pointwise(FloatNear(0.0f), std::array<float, 3>{0.25f, 0.5f, 0.75f}));
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    EXPECT_EQ(value, 0);
    glDeleteVertexArrays(1, &otherVao);
}

// A character no font has, and bytes that are not UTF-8, draw the visible
// replacement glyph and move the pen by it; the console hears once per character.
TEST_F(TextTest, MissingCharactersDrawTheReplacementGlyph) {
    const Glyph& replacement = glyphs.at(replacementCode);
    ASSERT_GT(replacement.size.x, 0);
    for (const std::string& text : {std::string("\xe4\xb8\xad"), std::string("\x80"),
                                   std::string("\xc3")}) { // a CJK character, a stray byte, a cut sequence
        SCOPED_TRACE(text);
        Query samples(GL_SAMPLES_PASSED);
        renderText(shader, text, 5.0f, 20.0f, 0.5f, white);
        EXPECT_GT(samples.result(), 0u);
        EXPECT_EQ(lastQuad()[0], 5.0f + float(replacement.bearing.x) * 0.5f);
    }
    ::testing::internal::CaptureStdout();
    renderText(shader, "\xe4\xb8\xad\xe4\xb8\xad\xe6\x96\x87", 5.0f, 20.0f, 0.5f, white);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Screen text: no glyph for U+6587 in any font; drawn as a replacement\n");
    // Latin-1 and Latin Extended-A are real glyphs, two bytes each in UTF-8.
    renderText(shader, "\xc3\xbc", 5.0f, 20.0f, 0.5f, white); // u with diaeresis
    EXPECT_EQ(lastQuad()[0], 5.0f + float(glyphs.at(0xFC).bearing.x) * 0.5f);
    EXPECT_NE(glyphs.at(0xFC).textureId, replacement.textureId);
}

TEST_F(TextTest, FileThatIsNoFontFailsWithMessage) {
    // The file has to lie below the build directory, where the asset search finds it. The name
    // handed to loadFont is therefore the scratch directory's own name plus the file name.
    const testing::TempTree tree(VANTREVAL_BINARY_DIR);
    tree.write("broken.ttf", "not a font");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(loadFont(tree.path().filename().string() + "/broken.ttf"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ERROR::FREETYPE: Failed to load font\n");
}

// Pixel box [min, max) in the target's pixels, y up.
struct Box {
    // Starts inside out, with the minimum above the maximum. An empty box thus contains no pixel,
    // and the first add() simply takes over the other box's bounds.
    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    bool contains(int x, int y) const { return x >= minX && x < maxX && y >= minY && y < maxY; }
    void add(const Box& other) {
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
    }
};

// Where each visible glyph of `text` lands, worked out from the glyph table.
struct PlacedGlyph {
    // Points into the global glyph table and owns nothing.
    const Glyph* glyph;
    Box quad;
};

std::vector<PlacedGlyph> placeGlyphs(const std::string& text, int x, int y, int scale) {
    std::vector<PlacedGlyph> placed;
    for (const char32_t c : decodeUtf8(text)) {
        const Glyph& g = glyphFor(glyphs, c);
        if (g.size.x > 0) {
            const int left = x + g.bearing.x * scale;
            const int bottom = y - (g.size.y - g.bearing.y) * scale;
            placed.push_back(
                {&g, {left, bottom, left + g.size.x * scale, bottom + g.size.y * scale}});
        }
        x += static_cast<int>(g.advance >> 6) * scale;
    }
    return placed;
}

// An empty list gives back the inside-out box.
Box unionOf(const std::vector<PlacedGlyph>& placed) {
    Box box;
    for (const PlacedGlyph& p : placed)
        box.add(p.quad);
    return box;
}

// The coverage bytes of a glyph texture, top row first.
std::vector<unsigned char> glyphCoverage(const Glyph& glyph) {
    std::vector<unsigned char> coverage(static_cast<std::size_t>(glyph.size.x) * glyph.size.y);
    glBindTexture(GL_TEXTURE_2D, glyph.textureId);
    // Rows must come back without padding: with the default pack alignment of 4, a glyph 5 pixels
    // wide would take 8 bytes per row and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    return coverage;
}

// The HDR target's shape: two RGBA16F colour outputs, scene and bloom source.
class TwoOutputTarget {
public:
    // `withDepth`: a depth buffer too, as the HDR target has.
    TwoOutputTarget(int width, int height, bool withDepth = false)
        : width_(width), height_(height) {
        // The framebuffer stays bound when the constructor returns. Drawing, complete() and read()
        // act on the bound framebuffer, so don't bind another while the target is in use.
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenTextures(2, textures_.data());
        for (int i = 0; i < 2; ++i) {
            glBindTexture(GL_TEXTURE_2D, textures_[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT,
                         nullptr);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D,
                                   textures_[i], 0);
        }
        if (withDepth) {
            glGenRenderbuffers(1, &depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        }
        // A new framebuffer object draws to its first colour attachment only; without this list
        // the shader's second output would be dropped.
        const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, buffers);
        glViewport(0, 0, width, height);
    }
    ~TwoOutputTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteTextures(2, textures_.data());
        // Deleting the name 0 is silently ignored, so a target without a depth buffer needs no
        // special case.
        glDeleteRenderbuffers(1, &depth_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    bool complete() const {
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Returns four floats per pixel, bottom row first, so pixel (x, y) starts at (y * width + x) *
    // 4.
    std::vector<float> read(int attachment) const {
        std::vector<float> pixels(static_cast<std::size_t>(width_) * height_ * 4);
        glReadBuffer(GL_COLOR_ATTACHMENT0 + attachment);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_FLOAT, pixels.data());
        return pixels;
    }

private:
    int width_, height_;
    GLuint framebuffer_ = 0;
    std::array<GLuint, 2> textures_{};
    GLuint depth_ = 0;
};

TEST_F(TextTest, WinMessageLightsItsColourOnlyInsideItsQuads) {
    const std::string text = "You Won!";
    const int scale = 5;
    // Laid out at the origin first to learn how far the boxes reach left of and below the pen. The
    // pen is then shifted so that the lowest edges land on 16: a minY of -10 gives penY 26. With
    // 16 more pixels past the far edges, stray pixels on all four sides have room to show up.
    const Box atOrigin = unionOf(placeGlyphs(text, 0, 0, scale));
    const int penX = 16 - atOrigin.minX, penY = 16 - atOrigin.minY;
    const std::vector<PlacedGlyph> placed = placeGlyphs(text, penX, penY, scale);
    const Box box = unionOf(placed);
    const int width = box.maxX + 16, height = box.maxY + 16;

    TwoOutputTarget target(width, height);
    ASSERT_TRUE(target.complete());
    const float scene[] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The bloom source starts white, so whatever the text writes there shows up as a darker pixel.
    const float bright[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glClearBufferfv(GL_COLOR, 0, scene);
    glClearBufferfv(GL_COLOR, 1, bright);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setScreen(width, height);
    // Red is 0.625 and blue 0.25 of green, and blending over black keeps these ratios at any
    // coverage. The hue check below relies on them.
    const glm::vec3 colour(0.5f, 0.8f, 0.2f);
    renderText(shader, text, float(penX), float(penY), float(scale), colour);

    const std::vector<float> colourOut = target.read(0);
    const std::vector<float> bloomOut = target.read(1);
    auto green = [&](int x, int y) { return colourOut[(std::size_t(y) * width + x) * 4 + 1]; };
    int litOutside = 0, wrongHue = 0, full = 0, fullButBright = 0, bloomChangedOutside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float* p = &colourOut[(std::size_t(y) * width + x) * 4];
            const float* b = &bloomOut[(std::size_t(y) * width + x) * 4];
            const bool inside = box.contains(x, y);
            if (!inside && b[0] < 0.999f) ++bloomChangedOutside;
            // Counts as unlit. A coverage of 1 in 255 gives a green of 0.8 / 255, about 0.003,
            // while 2 in 255 already passes.
            if (p[1] < 0.004f) continue;
            if (!inside) ++litOutside;
            // Blended over black: the colour times the coverage.
            if (std::abs(p[0] - 0.625f * p[1]) > 0.005f || std::abs(p[2] - 0.25f * p[1]) > 0.005f)
                ++wrongHue;
            // Green close to its full 0.8 means nearly full coverage, where blending should leave
            // hardly anything of the white bloom source.
            if (std::abs(p[1] - colour.g) < 0.01f) {
                ++full;
                if (b[0] > 0.02f) ++fullButBright; // text hides the bloom source below it
            }
        }
    }
    EXPECT_EQ(litOutside, 0);
    EXPECT_EQ(wrongHue, 0);
    EXPECT_EQ(fullButBright, 0);
    EXPECT_EQ(bloomChangedOutside, 0);
    // Keeps the zero counts above from passing on an empty picture: at least a tenth of the box
    // has to be solid text.
    EXPECT_GT(full, (box.maxX - box.minX) * (box.maxY - box.minY) / 10);

    // Each glyph upright in its own place: at the centre of a texel's 5 x 5
    // block the linear filter returns that texel, so the pixel shows its
    // coverage. Pixels that a neighbouring glyph's quad also covers are skipped.
    int compared = 0, mismatched = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Glyph& glyph = *placed[i].glyph;
        const std::vector<unsigned char> coverage = glyphCoverage(glyph);
        for (int row = 0; row < glyph.size.y; ++row) {
            for (int column = 0; column < glyph.size.x; ++column) {
                // With scale 5, column 0 is sampled at minX + 2, the middle one of its five
                // pixels.
                const int x = placed[i].quad.minX + column * scale + scale / 2;
                // Rows count down from the top while y counts up, and maxY is exclusive. Row 0
                // covers maxY - 5 to maxY - 1, and its middle is maxY - 3.
                const int y = placed[i].quad.maxY - row * scale - scale / 2 - 1;
                bool shared = false;
                for (std::size_t j = 0; j < placed.size(); ++j)
                    shared = shared || (j != i && placed[j].quad.contains(x, y));
                if (shared) continue;
                ++compared;
                const float expected = colour.g * coverage[row * glyph.size.x + column] / 255.0f;
                if (std::abs(green(x, y) - expected) > 0.01f) ++mismatched;
            }
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(mismatched, 0);
}

// The game draws its lines into the HDR target with the depth test on, as
// the scene pass leaves it: "You Won!"'s glyph boxes reach into the line
// below, and an empty corner of one must not cut a piece out of the next.
TEST_F(TextTest, AGlyphDrawnOverAnothersBoxKeepsEveryPixel) {
    const int width = 96, height = 96;
    TwoOutputTarget target(width, height, true);
    ASSERT_TRUE(target.complete());
    glEnable(GL_DEPTH_TEST);
    // Both strings are drawn at the same depth, and GL_LESS rejects equal depths. If the Y's quad
    // wrote depth, the T would fail the test wherever the two quads overlap, even where the Y is
    // transparent.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setScreen(width, height);
    auto draw = [&](bool overAnother) {
        const float black[] = {0.0f, 0.0f, 0.0f, 0.0f};
        glClearBufferfv(GL_COLOR, 0, black);
        // glClear obeys the depth mask. The second run gets a fresh depth buffer only if
        // renderText has put depth writes back on after the first.
        glClear(GL_DEPTH_BUFFER_BIT);
        // A red Y, then a green T in the same place: the T's quad lies in the Y's.
        if (overAnother) renderText(shader, "Y", 20.0f, 30.0f, 2.0f, glm::vec3(1.0f, 0.0f, 0.0f));
        renderText(shader, "T", 20.0f, 30.0f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
        return target.read(0);
    };
    const std::vector<float> alone = draw(false);
    const std::vector<float> over = draw(true);
    int lit = 0, lost = 0;
    // The Y has no green, so the T blended over it must give the same green as over black. A
    // difference means that pixels of the T went missing.
    for (std::size_t i = 1; i < alone.size(); i += 4) { // the green channel
        if (alone[i] > 0.5f) ++lit;
        if (std::abs(alone[i] - over[i]) > 0.01f) ++lost;
    }
    // Makes sure the T was drawn at all, as two black pictures would also match.
    EXPECT_GT(lit, 20);
    EXPECT_EQ(lost, 0);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE) << "the caller's depth writes are back";
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

} // namespace
} // namespace vantreval
