#pragma once
// The level as the preview draws it: every generated model loaded through the
// game's own Model import, placed with the game's matrices, drawn with a plain
// lit shader into an offscreen target and saved as PNG.
#include "model/model.h"
#include "render/shader.h"
#include "render/skybox.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace preview {

struct Placed {
    const vantreval::Model* model;
    glm::mat4 matrix;
    bool srgb;
    float emissive;
};

class PreviewScene {
public:
    // Needs a current GL 4.3 context; loads the models and the sky.
    PreviewScene();

    // The whole level from above, north (-z) up, with the start (green), the
    // keys and their pick-up zones (yellow) and the goal (red) marked.
    bool renderMap(const std::string& pngPath, float pixelsPerMetre);
    // A perspective view from `eye` towards `target`.
    bool renderView(const std::string& pngPath, glm::vec3 eye, glm::vec3 target, int width,
                    int height);

private:
    // `map`: no sky, wall tops shaded dark so the passages stand out.
    void drawScene(const glm::mat4& viewProj, const glm::vec3& eye, bool map);
    void drawMarkers(const glm::mat4& viewProj);
    bool renderToPng(const std::string& pngPath, int width, int height,
                     const std::function<void()>& draw);

    std::vector<std::unique_ptr<vantreval::Model>> models_;
    std::vector<Placed> placed_;
    std::unique_ptr<vantreval::Shader> shader_;
    std::unique_ptr<vantreval::Shader> skyShader_;
    vantreval::Skybox sky_;
    std::vector<std::pair<vantreval::Mesh, glm::vec3>> markers_; // mesh and colour
    glm::vec4 bounds_; // min x, min z, max x, max z of the level
};

} // namespace preview
