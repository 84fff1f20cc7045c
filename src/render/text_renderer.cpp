#include "render/text_renderer.h"

#include "framework/asset_locator.h"
#include "framework/regular_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <set>
#include <iostream>

namespace vantreval {

GlyphTable glyphs;
GLuint quadVao = 0;
GLuint quadVbo = 0;

namespace {

// ASCII (its control codes draw nothing), Latin-1's letters and signs, and
// Latin Extended-A: what the shipped languages' texts need.
constexpr std::pair<char32_t, char32_t> characterRanges[] = {
    {0x0000, 0x007F}, {0x00A0, 0x00FF}, {0x0100, 0x017F}, {replacementCode, replacementCode}};
constexpr GLsizeiptr fullScreenQuadBytes = 6 * 4 * sizeof(float);

// Fonts are read whole (FreeType keeps reading the bytes while a face is
// open); the game's own and the fallback are under 1 MB.
constexpr std::uintmax_t largestFontBytes = 32u << 20;

// A face over `file`'s bytes, which must outlive it; null when FreeType
// cannot read them. `file` says why when no regular file of a font's size is there.
FT_Face openFace(FT_Library library, const char* path, FileReading& file) {
    file = readRegularFile(path, largestFontBytes, "a font");
    FT_Face face = nullptr;
    if (!file.read() ||
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(file.bytes.data()),
                           static_cast<FT_Long>(file.bytes.size()), 0, &face))
        return nullptr;
    return face;
}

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

Glyph rasterise(FT_Face face, FT_ULong code) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER)) {
        std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
        return {};
    }
    const FT_GlyphSlot slot = face->glyph;
    return Glyph{uploadGlyphBitmap(slot->bitmap),
                 {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)},
                 {slot->bitmap_left, slot->bitmap_top},
                 static_cast<GLuint>(slot->advance.x)};
}

// Every code of the ranges that `face` or else `fallback` (may be null) has;
// ASCII always from `face`, as it was drawn before there was a fallback.
void rasteriseGlyphs(FT_Face face, FT_Face fallback) {
    for (const auto& [first, last] : characterRanges)
        for (char32_t code = first; code <= last; ++code) {
            const FT_ULong c = code;
            if (code < 0x80 || FT_Get_Char_Index(face, c) != 0)
                glyphs[code] = rasterise(face, c);
            else if (fallback && FT_Get_Char_Index(fallback, c) != 0)
                glyphs[code] = rasterise(fallback, c);
        }
    // Without the fallback's replacement character, a question mark stands in.
    if (!glyphs.count(replacementCode)) glyphs[replacementCode] = rasterise(face, '?');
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

std::u32string decodeUtf8(std::string_view text) {
    std::u32string codes;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3
                                           : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F
                                                                                     : byte & 0x07;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and codes past Unicode are not characters.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= smallest[length] && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF);
        codes.push_back(valid ? code : replacementCode);
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return codes;
}

const Glyph& glyphFor(const GlyphTable& table, char32_t code) {
    if (const auto found = table.find(code); found != table.end()) return found->second;
    static std::set<char32_t> reported;
    if (code != replacementCode && reported.insert(code).second) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
        std::cout << "Screen text: no glyph for " << name << " in any font; drawn as a replacement"
                  << std::endl;
    }
    static const Glyph none;
    const auto replacement = table.find(replacementCode);
    return replacement != table.end() ? replacement->second : none;
}

bool loadFont(const std::string& relativePath) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
        return false;
    }
    const std::string path = findTextureFile(relativePath);
    FileReading faceFile;
    FT_Face face = openFace(library, path.c_str(), faceFile);
    if (!face) {
        std::cout << "ERROR::FREETYPE: Failed to load font"
                  << (faceFile.refused() ? " " + path + ": " + faceFile.problem : std::string())
                  << std::endl;
        FT_Done_FreeType(library);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight);
    FileReading fallbackFile;
    FT_Face fallback = openFace(library, fallbackFontPath, fallbackFile);
    if (!fallback) {
        std::cout << "Screen text: no fallback font at " << fallbackFontPath
                  << (fallbackFile.refused() ? " (" + fallbackFile.problem + ")" : std::string())
                  << "; characters the screen font lacks are drawn as '?'" << std::endl;
    } else {
        FT_Set_Pixel_Sizes(fallback, 0, glyphPixelHeight);
    }

    // Glyph rows are tightly packed bytes; later uploads rely on this staying 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glyphs.clear();
    rasteriseGlyphs(face, fallback);
    if (fallback) FT_Done_Face(fallback);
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

    for (const char32_t c : decodeUtf8(text)) {
        const Glyph& glyph = glyphFor(glyphs, c);
        const float xpos = x + static_cast<float>(glyph.bearing.x) * scale;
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
        glBufferSubData(GL_ARRAY_BUFFER, 0, fullScreenQuadBytes, vertices.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        // Whole pixels only: the fraction of the 26.6 advance is dropped.
        x += static_cast<float>(glyph.advance >> 6) * scale;
    }
    glDepthMask(depthWrites);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace vantreval
