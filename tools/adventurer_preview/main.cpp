// Contact sheet of the adventurer as the game reads it: walk.fbx and idle.fbx
// imported through Model, Animation and Animator, skinned on the CPU and drawn
// by a small software rasteriser, front and side, at several times of each
// clip. Needs a display for the GL context the meshes upload into.
//   adventurer_preview <output.png> [pixels per unit, default 1.15]
#include "assetgen/textures/image.h"
#include "framework/asset_locator.h"
#include "model/animation.h"
#include "model/animator.h"
#include "model/model.h"
#include "offscreen/hidden_window.h"
#include "render/dds_reader.h"

#include <squish.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>

namespace {

using namespace vantreval;

// Renders one PNG of posed figures, six moments across and four rows down: front and side for each
// of two clips. For every column main poses a fresh Animator and hands its bone matrices to
// drawFigure, which skins and projects the meshes and passes triangles to drawTriangle. All cells
// share one Canvas, whose depth values settle which surface shows. The zoom and cell size are
// globals that main must settle before it sizes the canvas, because drawFigure places cells by
// them.
constexpr int columns = 6;
// Cell size at the default zoom of 1.15 pixels per unit (the model is in centimetres).
float pixelsPerUnit = 1.15f;
int cellWidth = 170;
int cellHeight = 250;

struct Texture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    glm::vec3 sample(glm::vec2 uv) const {
        // Nearest texel, with coordinates outside 0 to 1 held at the border: at width 4, 0.6 gives
        // texel 2 and 1.0 gives 3 instead of 4. The texture must not be empty; main stops before
        // drawing if it is.
        const int x = std::clamp(static_cast<int>(uv.x * width), 0, width - 1);
        const int y = std::clamp(static_cast<int>(uv.y * height), 0, height - 1);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

struct Canvas {
    int width, height;
    std::vector<glm::vec3> colour;
    // Larger means nearer, so starting at minus infinity lets the first surface at a pixel
    // through.
    std::vector<float> depth;
    Canvas(int w, int h)
        : width(w), height(h),
          colour(static_cast<std::size_t>(w) * h, glm::vec3(0.82f, 0.85f, 0.9f)),
          depth(static_cast<std::size_t>(w) * h, -std::numeric_limits<float>::infinity()) {}
};

struct ScreenVertex {
    glm::vec3 screen; // x, y in pixels, z = nearness
    glm::vec3 normal;
    glm::vec2 uv;
};

void drawTriangle(Canvas& canvas, const ScreenVertex (&v)[3], const Texture& texture,
                  const glm::vec3& toLight) {
    const glm::vec2 a(v[0].screen), b(v[1].screen), c(v[2].screen);
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // The weights below divide by this area, so slivers are dropped. Its sign follows the winding
    // and cancels in the division, so triangles of either winding are drawn.
    if (std::abs(area) < 1e-6f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 =
        std::min(canvas.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 =
        std::min(canvas.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // Barycentric weights at the pixel's centre. With corners (0,0), (4,0), (0,4) the area
            // is 16, and pixel (1,1) gives w1 = w2 = 6/16 and w0 = 0.25, so it is inside.
            const float w1 = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
            const float w2 = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
            const float w0 = 1 - w1 - w2;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float z = w0 * v[0].screen.z + w1 * v[1].screen.z + w2 * v[2].screen.z;
            const std::size_t i = static_cast<std::size_t>(y) * canvas.width + x;
            if (z <= canvas.depth[i]) continue;
            canvas.depth[i] = z;
            const glm::vec3 n =
                glm::normalize(w0 * v[0].normal + w1 * v[1].normal + w2 * v[2].normal);
            const glm::vec2 uv = w0 * v[0].uv + w1 * v[1].uv + w2 * v[2].uv;
            // Light runs from 0.35 facing away to 1.1 facing the light; the cap at 1 below keeps
            // colours within a byte when main scales them by 255.
            const float light = 0.35f + 0.75f * std::max(0.0f, glm::dot(n, toLight));
            canvas.colour[i] = glm::min(texture.sample(uv) * light, glm::vec3(1.0f));
        }
}

// Front: the camera looks at the face (down -Z). Side: from the figure's right.
void drawFigure(Canvas& canvas, int cellX, int cellY, const Model& model,
                const std::vector<glm::mat4>& bones, const Texture& texture, bool side) {
    const float centreX = cellX * cellWidth + cellWidth * 0.5f;
    const float groundY = cellY * cellHeight + cellHeight - 12.0f;
    // Only colour is written, not depth, so the figure's pixels cover the line.
    for (int x = cellX * cellWidth; x < (cellX + 1) * cellWidth; ++x) // ground line
        canvas.colour[static_cast<std::size_t>(groundY) * canvas.width + x] = glm::vec3(0.3f);
    // Parallel projection, so plain linear blending of depth and texture coordinates is exact.
    // Height is subtracted because image rows grow downwards.
    auto project = [&](const glm::vec3& p) {
        const float across = side ? p.z : -p.x;
        const float nearness = side ? -p.x : p.z;
        return glm::vec3(centreX + across * pixelsPerUnit, groundY - p.y * pixelsPerUnit, nearness);
    };
    const glm::vec3 world = glm::normalize(glm::vec3(-0.4f, 0.6f, 0.7f));
    // Normals stay in model space, so the light does too; the side view's light leans towards -x,
    // the side being looked at.
    const glm::vec3 toLight = side ? glm::normalize(glm::vec3(-0.7f, 0.6f, 0.3f)) : world;
    for (const Mesh& mesh : model.meshes) {
        std::vector<ScreenVertex> posed(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vertex& v = mesh.vertices[i];
            // Blends the bone matrices by weight, so the sum must start at zero, not identity.
            // Negative ids are skipped as unused slots, and bones needs an entry for each id below
            // 100 that a vertex uses.
            glm::mat4 skin(0.0f);
            for (int k = 0; k < 4; ++k)
                if (v.boneIds[k] >= 0 && v.boneIds[k] < 100)
                    skin += v.weights[k] * bones[v.boneIds[k]];
            posed[i] = {project(glm::vec3(skin * glm::vec4(v.position, 1))),
                        glm::normalize(glm::mat3(skin) * v.normal), v.texCoords};
        }
        // Writing t + 2 on the left avoids unsigned wraparound on an empty list and drops an
        // incomplete last triangle.
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const ScreenVertex tri[3] = {posed[mesh.indices[t]], posed[mesh.indices[t + 1]],
                                         posed[mesh.indices[t + 2]]};
            drawTriangle(canvas, tri, texture, toLight);
        }
    }
}

// An empty rgba tells the caller that loading failed.
Texture loadSkin() {
    Texture texture;
    const DDSImage image = loadDDS(findAssetFile("assets/textures/Militia-Texture.dds"));
    if (!image) return texture;
    texture.width = static_cast<int>(image.width);
    texture.height = static_cast<int>(image.height);
    texture.rgba.resize(static_cast<std::size_t>(texture.width) * texture.height * 4);
    squish::DecompressImage(texture.rgba.data(), texture.width, texture.height, image.data.data(),
                            squish::kDxt1);
    return texture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: adventurer_preview <output.png> [pixels per unit]" << std::endl;
        return 2;
    }
    if (argc == 3) {
        const float zoom = std::strtof(argv[2], nullptr);
        // Written as a negated range so that NaN is refused too; text that is no number parses as
        // 0 and fails as well.
        if (!(zoom > 0.1f && zoom < 20.0f)) {
            std::cerr << "adventurer_preview: pixels per unit must lie between 0.1 and 20"
                      << std::endl;
            return 2;
        }
        // Both sizes scale from the old zoom, so pixelsPerUnit must change last. A zoom of 2.3
        // gives cells of 340 by 500.
        cellWidth = static_cast<int>(std::lround(cellWidth * zoom / pixelsPerUnit));
        cellHeight = static_cast<int>(std::lround(cellHeight * zoom / pixelsPerUnit));
        pixelsPerUnit = zoom;
    }
    // Declared before the models so that the GL context outlives them.
    const offscreen::HiddenWindow window({.title = "adventurer preview"});
    if (!window.ok()) {
        std::cerr << "adventurer_preview: no OpenGL context (is DISPLAY set?)" << std::endl;
        return 1;
    }

    const Texture skin = loadSkin();
    if (skin.rgba.empty()) return 1;
    Canvas canvas(columns * cellWidth, 4 * cellHeight);
    int row = 0;
    for (const char* name : {"walk", "idle"}) {
        const std::string path =
            findAssetFile(std::string("assets/geometry/adventurer/") + name + ".fbx");
        Model model(path, false);
        Animation clip(path, model);
        if (clip.duration <= 0.0f || clip.ticksPerSecond <= 0) return 1;
        for (int column = 0; column < columns; ++column) {
            // A new animator for each column starts from time zero, so the update below sets an
            // absolute time instead of adding to the previous column's.
            Animator animator(&clip);
            // Dividing by the column count leaves out the clip's end: 60 ticks are shown at 0, 10,
            // 20, 30, 40 and 50. The update takes seconds, hence the division by the tick rate.
            const float ticks = clip.duration * static_cast<float>(column) / columns;
            animator.update(ticks / static_cast<float>(clip.ticksPerSecond));
            const auto bones = animator.finalBoneMatrices();
            drawFigure(canvas, column, row, model, bones, skin, false);
            drawFigure(canvas, column, row + 1, model, bones, skin, true);
        }
        row += 2;
    }

    assetgen::ByteImage image{canvas.width, canvas.height, 3, {}};
    for (const glm::vec3& c : canvas.colour)
        for (int k = 0; k < 3; ++k)
            image.bytes.push_back(static_cast<std::uint8_t>(std::lround(c[k] * 255)));
    std::ofstream(argv[1], std::ios::binary) << assetgen::pngBytes(image);
    std::cout << "adventurer_preview: wrote " << argv[1] << std::endl;
    return 0;
}
