#include "render/skybox.h"

#include "framework/asset_locator.h"
#include "render/decoded_image.h"
#include "render/unpack_alignment.h"

#include <iostream>

namespace vantreval {
namespace {

constexpr float skyCorners[8 * 3] = {-100, -100, 100,  100,  -100, 100,  100, -100,
                                     -100, -100, -100, -100, -100, 100,  100, 100,
                                     100,  100,  100,  100,  -100, -100, 100, -100};

// Counter-clockwise from outside, so the camera inside sees the back faces.
constexpr unsigned int skyIndices[skyIndexCount] = {
    1, 2, 6, 6, 5, 1, // +x
    0, 4, 7, 7, 3, 0, // -x
    4, 5, 6, 6, 7, 4, // +y
    0, 3, 2, 2, 1, 0, // -y
    0, 1, 5, 5, 4, 0, // +z
    3, 7, 6, 6, 2, 3, // -z
};

} // namespace

void Skybox::init(const std::array<std::string, 6>& facePaths) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(skyCorners), skyCorners, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(skyIndices), skyIndices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    std::array<std::string, 6> resolved;
    for (std::size_t i = 0; i < facePaths.size(); ++i)
        resolved[i] = findTextureFile(facePaths[i]);

    glGenTextures(1, &cubemapTexture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubemapTexture);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);

    const TightUnpackAlignment tightRows;
    int faceSize = 0; // of the first face loaded; the others must match it
    for (std::size_t i = 0; i < resolved.size(); ++i) {
        // Every face is uploaded as RGB, whatever the picture holds.
        const DecodedImage image = decodeImage(resolved[i], [](int) { return 3; });
        if (!image) {
            std::cout << "Failed to load texture: " << resolved[i] << std::endl;
            continue;
        }
        // The driver refuses a face that is not square, and faces of different
        // sizes leave the cube map incomplete (the whole sky black).
        if (image.width != image.height || (faceSize != 0 && image.width != faceSize)) {
            std::cout << "Sky face of the wrong size: " << resolved[i] << " is " << image.width
                      << "x" << image.height << "; the faces must be square and of one size"
                      << std::endl;
            continue;
        }
        faceSize = image.width;
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, GL_RGB,
                     image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.get());
    }
}

} // namespace vantreval
