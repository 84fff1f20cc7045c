/*
 * Turns a font into one texture per character and draws strings from them as quads. loadFont fills
 * the glyph table and creates the quad buffer, both of which renderText reads, so it must succeed
 * before any text is drawn. For each character renderText looks up the glyph, rewrites the shared
 * buffer, draws, and moves the pen along.
 */
#include "render/text_renderer.h"

#include "framework/asset_locator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <iostream>

namespace vantreval {

std::map<char, Glyph> glyphs;
GLuint quadVao = 0;
GLuint quadVbo = 0;

namespace {

constexpr int characterCodes = 128;
constexpr GLsizeiptr fullScreenQuadBytes = 6 * 4 * sizeof(float);

GLuint uploadGlyphBitmap(const FT_Bitmap& bitmap) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Relies on the unpack alignment of 1 set in loadFont: at OpenGL's default of 4, a bitmap 5
    // pixels wide would be read as 8 bytes a row and come out skewed.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(bitmap.width),
                 static_cast<GLsizei>(bitmap.rows), 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
    // Clamping keeps linear filtering from blending in the opposite edge of the glyph.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only level 0 exists, and the default minifying filter expects mipmaps, without which the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

void rasteriseGlyphs(FT_Face face) {
    for (int code = 0; code < characterCodes; ++code) {
        const char c = static_cast<char>(code);
        // FreeType returns nonzero on failure; that code is left out of the table and the rest
        // still load. FT_LOAD_RENDER makes the same call produce the coverage bitmap.
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER)) {
            std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            continue;
        }
        // The face has a single slot that the next FT_Load_Char overwrites, so the bitmap is
        // uploaded and the metrics copied before the loop moves on.
        const FT_GlyphSlot slot = face->glyph;
        glyphs[c] =
            Glyph{uploadGlyphBitmap(slot->bitmap),
                  {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)},
                  {slot->bitmap_left, slot->bitmap_top},
                  static_cast<GLuint>(slot->advance.x)};
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void createQuadBuffer() {
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    // Reserves 96 bytes without contents; renderText fills them before each draw.
    glBufferData(GL_ARRAY_BUFFER, fullScreenQuadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    // One attribute carries both pairs: the position in xy and the texture coordinates in zw.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

} // namespace

bool loadFont(const std::string& relativePath) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
        return false;
    }
    const std::string path = findTextureFile(relativePath);
    FT_Face face = nullptr;
    // A failure up to here leaves an earlier glyph table as it was, since it is cleared only
    // further down.
    if (FT_New_Face(library, path.c_str(), 0, &face)) {
        std::cout << "ERROR::FREETYPE: Failed to load font" << std::endl;
        FT_Done_FreeType(library);
        return false;
    }
    // Width 0 tells FreeType to derive it from the height. The size must be set before any glyph
    // is loaded.
    FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight);

    // Glyph rows are tightly packed bytes; later uploads rely on this staying 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glyphs.clear();
    rasteriseGlyphs(face);
    // The bitmaps are now in textures and the metrics in the table, so FreeType is no longer
    // needed. The face goes before the library that owns it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    createQuadBuffer();
    return true;
}

void renderText(const std::shared_ptr<Shader>& shader, const std::string& text, float x, float y,
                float scale, glm::vec3 color) {
    shader->use();
    shader->setUniform("textColor", color);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao);
    // Glyph quads overlap (a script font's strokes reach into the next letter,
    // a descender into the line below): drawn at one depth, a quad's empty
    // corners would hide the glyph drawn after it. Text writes no depth.
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);

    for (const char c : text) {
        const Glyph& glyph = glyphs[c];
        const float xpos = x + static_cast<float>(glyph.bearing.x) * scale;
        // Bottom edge of the bitmap: with 40 rows and a top bearing of 30, it lies 10 pixels below
        // the baseline at scale 1.
        const float ypos = y - static_cast<float>(glyph.size.y - glyph.bearing.y) * scale;
        const float w = static_cast<float>(glyph.size.x) * scale;
        const float h = static_cast<float>(glyph.size.y) * scale;
        // Two triangles; v = 0 is the bitmap's top row.
        const std::array<float, 24> vertices = {
            xpos,     ypos + h, 0.0f, 0.0f, //
            xpos,     ypos,     0.0f, 1.0f, //
            xpos + w, ypos,     1.0f, 1.0f, //
            xpos,     ypos + h, 0.0f, 0.0f, //
            xpos + w, ypos,     1.0f, 1.0f, //
            xpos + w, ypos + h, 1.0f, 0.0f, //
        };
        glBindTexture(GL_TEXTURE_2D, glyph.textureId);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        // Reusing the same bytes works because OpenGL runs commands in order: the previous glyph's
        // draw sees its own vertices.
        glBufferSubData(GL_ARRAY_BUFFER, 0, fullScreenQuadBytes, vertices.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        // Whole pixels only: the fraction of the 26.6 advance is dropped.
        x += static_cast<float>(glyph.advance >> 6) * scale;
    }
    // Puts back the mask read above, so a caller that had depth writes off keeps them off.
    glDepthMask(depthWrites);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace vantreval
