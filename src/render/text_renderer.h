#pragma once
// Screen text: the font's first 128 character codes rasterised once into one
// single-channel texture each, then drawn glyph by glyph as textured quads in
// window pixels (origin bottom left, y up) through the font program
// ("projection", "textColor", glyph coverage on texture unit 0).
#include "render/shader.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace vantreval {

struct Glyph {
    GLuint textureId = 0;
    glm::ivec2 size{0};    // bitmap width and rows in pixels
    glm::ivec2 bearing{0}; // from the pen on the baseline to the bitmap's left and top edges
    GLuint advance = 0;    // pen advance in 1/64 pixel
};

inline const char* const fontPath = "assets/fonts/Rockers_Garage.ttf";
inline constexpr int glyphPixelHeight = 48;

// Filled by loadFont; a code drawn without an entry gets an all-zero one, which
// draws nothing and does not move the pen.
extern std::map<char, Glyph> glyphs;
// One quad (six vertices of x, y, u, v) rewritten in place for every glyph.
extern GLuint quadVao;
extern GLuint quadVbo;

// Rasterises the font at 48 pixels high (a missing file stops the program).
// Leaves GL_UNPACK_ALIGNMENT at 1 for the rest of the run. False, with a
// message, when FreeType cannot start or the file is not a font; a reload
// replaces the table. Needs the GL context current.
bool loadFont(const std::string& relativePath = fontPath);

// Draws `text` from the pen position (x, y) on the baseline, `scale` times the
// 48-pixel glyphs. The caller has set "projection" on `shader`; the shader stays
// current afterwards. Each byte is one glyph; there is no line breaking.
void renderText(const std::shared_ptr<Shader>& shader, const std::string& text, float x, float y,
                float scale, glm::vec3 color);

} // namespace vantreval
