#pragma once
// 2D textures from ordinary image files (PNG and whatever else stb_image
// decodes). The returned names are plain handles owned by the caller.
#include <GL/glew.h>

#include <string>

namespace vantreval {

// HUD pictures: RGBA when the file has alpha (4 or 2 channels), RGB otherwise.
// Returns 0 and prints to standard error when the file cannot be decoded.
GLuint loadTexture(const std::string& fullPath);

// Textures named by model materials, read from `directory` + "/" + `fileName`.
// `gamma` picks the sRGB internal formats for colour images. Always returns a
// texture name; one whose file could not be decoded holds no image.
GLuint textureFromFile(const std::string& fileName, const std::string& directory, bool gamma);

} // namespace vantreval
