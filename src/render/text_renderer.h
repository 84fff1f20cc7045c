#pragma once
// Screen text: the font's ASCII, Latin-1 and Latin Extended-A characters
// rasterised once into one single-channel texture each (a character the font
// lacks is taken from the fallback font), then drawn glyph by glyph as
// textured quads in window pixels (origin bottom left, y up) through the font
// program ("projection", "textColor", glyph coverage on texture unit 0). Text
// is UTF-8.
#include "render/shader.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vantreval {

struct Glyph {
    GLuint textureId = 0;
    glm::ivec2 size{0};    // bitmap width and rows in pixels
    glm::ivec2 bearing{0}; // from the pen on the baseline to the bitmap's left and top edges
    GLuint advance = 0;    // pen advance in 1/64 pixel
};

inline const char* const fontPath = "assets/fonts/Rockers_Garage.ttf";
inline constexpr int glyphPixelHeight = 48;
// Where the screen font has no glyph: DejaVu Sans, from Debian's fonts-dejavu-core.
#ifdef VANTREVAL_FALLBACK_FONT
inline const char* const fallbackFontPath = VANTREVAL_FALLBACK_FONT;
#else
inline const char* const fallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif

// Drawn for a character that no font has (and for bytes that are not UTF-8).
inline constexpr char32_t replacementCode = 0xFFFD;

using GlyphTable = std::map<char32_t, Glyph>;

// Filled by loadFont, keyed by Unicode code point.
extern GlyphTable glyphs;

// The code points of UTF-8 `text`; each byte that starts no valid sequence
// stands for one replacement code.
std::u32string decodeUtf8(std::string_view text);

// The glyph `code` draws with: its own, else the table's replacement glyph
// (reported once per code on the console), else an all-zero one, which draws
// nothing and does not move the pen.
const Glyph& glyphFor(const GlyphTable& table, char32_t code);
// One quad (six vertices of x, y, u, v) rewritten in place for every glyph.
extern GLuint quadVao;
extern GLuint quadVbo;

// Rasterises the font at 48 pixels high (a missing file stops the program),
// with the fallback font's glyphs for what it lacks and the replacement glyph
// (a missing fallback font is one line; its characters then draw as '?').
// Leaves GL_UNPACK_ALIGNMENT at 1 for the rest of the run. False, with a
// message, when FreeType cannot start or the file is not a font; a reload
// replaces the table. Needs the GL context current.
bool loadFont(const std::string& relativePath = fontPath);

// Draws `text` from the pen position (x, y) on the baseline, `scale` times the
// 48-pixel glyphs. The caller has set "projection" on `shader`; the shader stays
// current afterwards. Each character is one glyph; there is no line breaking.
void renderText(const std::shared_ptr<Shader>& shader, const std::string& text, float x, float y,
                float scale, glm::vec3 color);

} // namespace vantreval
