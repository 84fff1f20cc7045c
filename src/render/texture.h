#pragma once
// A 2D texture made from a block-compressed DDS file, shared by the materials
// that use it. A file that cannot be read leaves the Texture invalid; binding
// an invalid Texture does nothing at all.
#include "render/dds_reader.h"

#include <GL/glew.h>

#include <optional>
#include <string>

namespace vantreval {

class Texture {
public:
    // `relativePath` is searched on the asset path; a missing file stops the program.
    explicit Texture(const std::string& relativePath);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Selects GL_TEXTURE0 + unit and binds there, if valid.
    void bind(unsigned int unit) const;

    GLuint handle() const { return handle_; }
    bool valid() const { return valid_; }

private:
    GLuint handle_ = 0;
    bool valid_ = false;
};

// Uploads a DDS level-0 image into a new 2D texture with a mipmap chain,
// trilinear filtering and repeat wrapping. Leaves it bound on the active unit.
// `format` replaces the format the file declares, for callers that know better.
GLuint uploadCompressedTexture(const DDSImage& image, std::optional<GLenum> format = {});

// Selects GL_TEXTURE0 + unit and binds the 2D texture `name` there.
void bindTexture2D(GLuint name, unsigned int unit);

} // namespace vantreval
