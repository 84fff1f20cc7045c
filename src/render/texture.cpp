/*
 * Loads a compressed image into an OpenGL texture and binds it to a chosen unit. The constructor
 * finds and reads the file, then uploads it; the valid flag it sets decides whether bind and the
 * destructor touch OpenGL.
 */
#include "render/texture.h"

#include "framework/asset_locator.h"

namespace vantreval {

GLuint uploadCompressedTexture(const DDSImage& image, std::optional<GLenum> format) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, format.value_or(image.format),
                           static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
                           static_cast<GLsizei>(image.data.size()), image.data.data());
    // The minifying filter set below samples the smaller levels, so they have to exist.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

Texture::Texture(const std::string& relativePath) {
    const DDSImage image = loadDDS(findTextureFile(relativePath));
    if (!image) return;
    handle_ = uploadCompressedTexture(image);
    valid_ = true;
}

Texture::~Texture() {
    // Copying is disabled, so no second Texture deletes the same handle.
    if (valid_) glDeleteTextures(1, &handle_);
}

void Texture::bind(unsigned int unit) const {
    if (valid_) bindTexture2D(handle_, unit);
}

void bindTexture2D(GLuint name, unsigned int unit) {
    // The unit is selected first because glBindTexture acts on the active one. It stays active
    // afterwards.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
}

} // namespace vantreval
