#pragma once
// The sky: a cube map made of six pictures and the 200-unit cube it is drawn
// on. Its GL objects live as long as the context.
#include <GL/glew.h>

#include <array>
#include <string>

namespace vantreval {

// +X, -X, +Y, -Y, +Z, -Z.
inline const std::array<std::string, 6> skyFacePaths = {
    "assets/geometry/cubemap/right.png", "assets/geometry/cubemap/left.png",
    "assets/geometry/cubemap/top.png",   "assets/geometry/cubemap/bottom.png",
    "assets/geometry/cubemap/front.png", "assets/geometry/cubemap/back.png"};

inline constexpr int skyIndexCount = 36;

class Skybox {
public:
    // Builds the cube and the cube map; needs the GL context. A face that is
    // missing on the asset path stops the program; one that does not decode
    // stays empty.
    void init(const std::array<std::string, 6>& facePaths = skyFacePaths);

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint cubemapTexture = 0;
};

} // namespace vantreval
