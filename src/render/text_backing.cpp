/*
 * Draws a black rectangle by passing off a one-texel texture as a glyph, so the font program
 * blends it like text. It borrows the text renderer's quadVao and quadVbo, so loadFont must have
 * created them first. Unpack alignment and the depth mask are put back afterwards; the texture and
 * buffer bindings are left at 0.
 */
#include "render/text_backing.h"

#include "render/text_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>

namespace vantreval {

void renderTextBacking(const std::shared_ptr<Shader>& fontShader, float left, float bottom,
                       float right, float top, float opacity) {
    // The font program takes its opacity from a glyph's coverage: one texel
    // of that coverage. Made and freed here, drawn at most once a frame, so
    // nothing outlives a context.
    const auto coverage = static_cast<unsigned char>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f);
    GLuint texel = 0;
    glGenTextures(1, &texel);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texel);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &coverage);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // There is only one mip level, and the default minifying filter needs the whole chain, so the
    // texture would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    fontShader->use();
    fontShader->setUniform("textColor", glm::vec3(0.0f));
    const std::array<float, 24> vertices = {
        left,  top,    0.0f, 0.0f, //
        left,  bottom, 0.0f, 1.0f, //
        right, bottom, 1.0f, 1.0f, //
        left,  top,    0.0f, 0.0f, //
        right, bottom, 1.0f, 1.0f, //
        right, top,    1.0f, 0.0f, //
    };
    // With depth writes on, the band could hide text drawn after it at the same depth.
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    // The 24 floats fill the shared buffer exactly; renderText overwrites them for its next glyph.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDepthMask(depthWrites);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texel);
}

} // namespace vantreval
