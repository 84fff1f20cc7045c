/*
 * Runs the renderer's own pass functions with one program that copies a texture. The constructor
 * writes the two shader sources to a scratch directory, loads them from there and creates the
 * targets; renderFrame then goes through shadow, scene, bloom and composite in that order, handing
 * what runBloom returns to the composite.
 */
#include "support/pass_floor.h"

#include "render/render_passes.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <string>

namespace vantreval::testing {
namespace {

constexpr const char* trivialQuadVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoords;
out vec2 uv;
void main() { uv = texCoords; gl_Position = vec4(position, 1.0); }
)";
constexpr const char* trivialCopy = R"(#version 430 core
uniform sampler2D image;
in vec2 uv;
out vec4 color;
void main() { color = texture(image, uv); }
)";

} // namespace

PassFloor::PassFloor(const RenderQuality& quality, int windowWidth, int windowHeight)
    : tree_(VANTREVAL_BINARY_DIR), bloomPasses_(quality.bloomPasses) {
    // Both files must be there before the Shader below loads them. tree_ is declared before copy_,
    // so the directory also outlives the program.
    tree_.write("copy.vert", trivialQuadVertex);
    tree_.write("copy.frag", trivialCopy);
    // The shader loader takes paths relative to the build directory.
    const std::string dir = tree_.path().filename().string() + "/";
    copy_ = std::make_unique<Shader>(dir + "copy.vert", dir + "copy.frag");
    const TargetSizes sizes = targetSizes(quality, windowWidth, windowHeight);
    createShadowTarget(targets_, sizes);
    createSceneTargets(targets_, sizes);
}

void PassFloor::renderFrame() {
    beginShadowPass(targets_, *copy_, glm::mat4(1.0f));
    endShadowPass(targets_);
    beginScenePass(targets_);
    const int bloom = runBloom(targets_, *copy_, bloomPasses_);
    composite(targets_, *copy_, bloom, {});
}

} // namespace vantreval::testing
