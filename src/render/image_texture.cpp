/*
 * Decodes an image file into 8-bit pixels and turns them into a mipmapped 2D texture. Both loaders
 * pass decodeImage a rule for the channel count they want, then share one upload step that works
 * on whatever texture is bound. They differ in formats and in what a failed decode returns. On
 * success the new texture stays bound on the active unit.
 */
#include "render/image_texture.h"

#include "render/decoded_image.h"
#include "render/unpack_alignment.h"

#include <iostream>

namespace vantreval {
namespace {

// Uploads level 0 of the bound 2D texture, then builds the mipmaps and sets
// the sampling the game uses everywhere.
void uploadBoundTexture(const DecodedImage& image, GLint internalFormat, GLenum pixelFormat) {
    {
        // GL assumes rows padded to 4 bytes by default: an RGB row of 5 pixels is 15 bytes and
        // would be read as 16, skewing the picture. The block limits the object's life to the
        // upload.
        const TightUnpackAlignment tightRows;
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, image.width, image.height, 0, pixelFormat,
                     GL_UNSIGNED_BYTE, image.pixels.get());
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // This filter samples the mipmap levels, so the texture would be incomplete without the chain
    // generated above.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

} // namespace

GLuint loadTexture(const std::string& fullPath) {
    // Grey + alpha keeps its alpha as RGBA; plain grey becomes RGB.
    const DecodedImage image = decodeImage(
        fullPath, [](int fileChannels) { return fileChannels == 4 || fileChannels == 2 ? 4 : 3; });
    // No texture name exists yet, so a failure leaves nothing to delete.
    if (!image) {
        std::cerr << "Failed to load texture: " << fullPath << std::endl;
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLenum format = image.channels == 4 ? GL_RGBA : GL_RGB;
    uploadBoundTexture(image, static_cast<GLint>(format), format);
    return texture;
}

GLuint textureFromFile(const std::string& fileName, const std::string& directory, bool gamma) {
    const std::string path = directory + "/" + fileName;
    GLuint texture = 0;
    glGenTextures(1, &texture);

    const DecodedImage image = decodeImage(path, [](int fileChannels) {
        if (fileChannels == 1 || fileChannels == 3) return fileChannels;
        return 4; // RGBA, and grey + alpha widened to it
    });
    if (!image) {
        std::cout << "Texture failed to load at path: " << fileName << std::endl;
        return texture;
    }

    // The defaults serve one-channel images, which ignore gamma. With three channels and gamma the
    // storage is GL_SRGB, yet the pixel format stays GL_RGB because it describes the bytes in
    // memory.
    GLint internalFormat = GL_RED;
    GLenum pixelFormat = GL_RED;
    if (image.channels == 3) {
        internalFormat = gamma ? GL_SRGB : GL_RGB;
        pixelFormat = GL_RGB;
    } else if (image.channels == 4) {
        internalFormat = gamma ? GL_SRGB_ALPHA : GL_RGBA;
        pixelFormat = GL_RGBA;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    uploadBoundTexture(image, internalFormat, pixelFormat);
    return texture;
}

} // namespace vantreval
