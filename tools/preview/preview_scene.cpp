/*
 * Loads the level's models once, then draws them into offscreen targets and saves the pictures.
 * The constructor fills the lists of placed models and map markers and measures the maze, whose
 * bounds later size the map. renderMap and renderView each build a camera and hand renderToPng a
 * callback that draws the scene, so target setup, readback and cleanup live in one place. One
 * shader serves both models and markers, so its uniforms carry over from one draw to the next.
 */
#include "preview_scene.h"

#include "assetgen/geometry/mesh_data.h"
#include "assetgen/level/level_facts.h"
#include "framework/asset_locator.h"
#include "offscreen/framebuffer_png.h"

#include <glm/gtc/matrix_transform.hpp>

#include <iostream>

namespace preview {
namespace {

glm::mat4 translate(glm::vec3 t) {
    return glm::translate(glm::mat4(1.0f), t);
}

// Copies position, normal and uv by the same index, so the three arrays must be equally long. The
// mesh gets no textures, which suits drawMarkers, as it draws in flat colour.
vantreval::Mesh toMesh(const assetgen::MeshData& data) {
    std::vector<vantreval::Vertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = data.positions[i];
        vertices[i].normal = data.normals[i];
        vertices[i].texCoords = data.uvs[i];
    }
    return vantreval::Mesh(vertices, data.indices, {});
}

// The 2D centre holds world x and z, so its y component goes into the z coordinate.
assetgen::MeshData disc(glm::vec2 centre, float radius, float y) {
    assetgen::MeshData mesh;
    assetgen::CylinderShape recipe;
    recipe.centre = {centre.x, y - 0.05f, centre.y};
    recipe.radius = radius;
    recipe.height = 0.05f;
    recipe.topCap = true;
    recipe.segments = 24;
    assetgen::addCylinder(mesh, recipe);
    return mesh;
}

// Builds a slab 0.05 thick with its top at y; the corners hold x and z, with lo the smaller in
// both.
assetgen::MeshData rect(glm::vec2 lo, glm::vec2 hi, float y) {
    assetgen::MeshData mesh;
    assetgen::addBox(mesh, {lo.x, y - 0.05f, lo.y}, {hi.x, y, hi.y}, 1.0f);
    return mesh;
}

} // namespace

PreviewScene::PreviewScene() {
    shader_ = std::make_unique<vantreval::Shader>("tools/preview/shaders/preview.vert",
                                                  "tools/preview/shaders/preview.frag");
    skyShader_ = std::make_unique<vantreval::Shader>("tools/preview/shaders/sky.vert",
                                                     "tools/preview/shaders/sky.frag");
    sky_.init();
    // Returns a raw pointer for placed_ to use while models_ keeps ownership. Each model sits
    // behind its own unique_ptr, so the pointer stays valid when the vector grows.
    auto load = [&](const std::string& path, bool srgb) {
        models_.push_back(
            std::make_unique<vantreval::Model>(vantreval::findTextureFile(path), srgb));
        return models_.back().get();
    };
    // The game's matrices for each object.
    const auto* maze = load("assets/geometry/maze/maze.obj", false);
    const auto* floor = load("assets/geometry/floor/floor.obj", false);
    const auto* podest = load("assets/geometry/podest/podest.obj", false);
    const auto* diamond = load("assets/geometry/diamond/diamond.obj", false);
    const auto* key = load("assets/geometry/key/key.obj", true);
    const auto* bridge = load("assets/geometry/bridge/bridge.obj", false);
    const auto* lava = load("assets/geometry/lava/lava.obj", true);
    const auto* statue = load("assets/geometry/statue/statue.obj", true);
    const glm::mat4 identity(1.0f);
    // Applied right to left: a turn of 270 degrees about x brings the model's +z axis upright, the
    // scale makes 40 model units one world unit, and the move to x = 11 comes last and is
    // therefore not scaled.
    const glm::mat4 statueMatrix = translate({11.0f, 0.0f, 0.0f}) *
                                   glm::scale(identity, glm::vec3(0.025f)) *
                                   glm::rotate(identity, 4.712389f, glm::vec3(1.0f, 0.0f, 0.0f));
    // The bool in each entry repeats the srgb flag given to load for that model; change both
    // together. For the lava the scale is applied after the move, so its offset of -2.5 in z ends
    // up as -1.125 in the world.
    placed_ = {
        {maze, identity, false, 0.0f},
        {floor, translate({0.0f, -0.15f, 0.0f}), false, 0.0f},
        {podest, identity, false, 0.0f},
        {diamond, identity, false, 0.5f},
        {bridge, identity, false, 0.0f},
        {lava, glm::scale(identity, glm::vec3(0.45f)) * translate({0.0f, 0.0f, -2.5f}), true, 1.0f},
        {statue, statueMatrix, true, 0.0f}};
    for (const glm::vec3& k : assetgen::facts::keyPositions)
        placed_.push_back({key, translate(k), true, 0.3f});

    // Markers for the map.
    const glm::vec3 start = assetgen::facts::startPosition;
    markers_.emplace_back(toMesh(disc({start.x, start.z}, 1.2f, 4.0f)),
                          glm::vec3(0.1f, 0.9f, 0.2f));
    // Eight keys are assumed here, so keyPositions and keyZone must cover indices 0 to 7. Each key
    // adds a disc and then its zone, and drawMarkers paints in that order, so the zone covers the
    // disc wherever they overlap.
    for (int k = 0; k < 8; ++k) {
        const assetgen::facts::Zone z = assetgen::facts::keyZone(k);
        const glm::vec3 p = assetgen::facts::keyPositions[static_cast<std::size_t>(k)];
        markers_.emplace_back(toMesh(disc({p.x, p.z}, 0.9f, 4.0f)), glm::vec3(1.0f, 0.85f, 0.1f));
        markers_.emplace_back(toMesh(rect({z.minX, z.minZ}, {z.maxX, z.maxZ}, 4.1f)),
                              glm::vec3(1.0f, 0.5f, 0.0f));
    }
    const assetgen::facts::Zone g = assetgen::facts::goalZone;
    markers_.emplace_back(toMesh(rect({g.minX, g.minZ}, {g.maxX, g.maxZ}, 4.0f)),
                          glm::vec3(1.0f, 0.1f, 0.1f));

    // The level's extent, from the maze model's vertices.
    glm::vec2 lo(1e9f), hi(-1e9f);
    // The maze is placed with the identity matrix, so its vertex coordinates are already world
    // coordinates. The extreme starting values make the first vertex replace both corners.
    for (const auto& mesh : maze->meshes)
        for (const auto& v : mesh.vertices) {
            lo = glm::min(lo, glm::vec2(v.position.x, v.position.z));
            hi = glm::max(hi, glm::vec2(v.position.x, v.position.z));
        }
    bounds_ = {lo.x, lo.y, hi.x, hi.y};
}

// Expects a bound and cleared target. In perspective views the sky goes first as a backdrop and
// the models are drawn over it.
void PreviewScene::drawScene(const glm::mat4& viewProj, const glm::vec3& eye, bool map) {
    const bool withSky = !map;
    if (withSky) {
        // With the depth test off nothing is written to the depth buffer either, so the sky cannot
        // hide models drawn later.
        glDisable(GL_DEPTH_TEST);
        skyShader_->use();
        skyShader_->setUniform("inverseViewProj", glm::inverse(viewProj));
        skyShader_->setUniform("skybox", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, sky_.cubemapTexture);
        // A core profile refuses to draw without a bound vertex array, even though the sky's three
        // vertices take no attributes.
        GLuint empty = 0;
        glGenVertexArrays(1, &empty);
        glBindVertexArray(empty);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &empty);
        glEnable(GL_DEPTH_TEST);
    }
    shader_->use();
    shader_->setUniform("viewProj", viewProj);
    shader_->setUniform("cameraPosition", eye);
    // Set on every call because drawMarkers leaves it at 0 on this same shader.
    shader_->setUniform("useTexture", 1);
    shader_->setUniform("mapShading", map ? 1 : 0);
    for (const Placed& p : placed_) {
        shader_->setUniform("model", p.matrix);
        shader_->setUniform("srgbTexture", p.srgb ? 1 : 0);
        shader_->setUniform("emissive", p.emissive);
        p.model->draw(*shader_);
    }
}

// Runs after drawScene in the map, whose values for uniforms not set here, such as mapShading,
// remain in force.
void PreviewScene::drawMarkers(const glm::mat4& viewProj) {
    shader_->use();
    shader_->setUniform("viewProj", viewProj);
    shader_->setUniform("useTexture", 0);
    shader_->setUniform("emissive", 1.0f);
    shader_->setUniform("model", glm::mat4(1.0f));
    // Markers stay visible above walls of any height; among themselves the order in markers_
    // decides, not their heights of 4.0 and 4.1.
    glDisable(GL_DEPTH_TEST);
    for (const auto& [mesh, colour] : markers_) {
        shader_->setUniform("flatColour", colour);
        mesh.draw(*shader_);
    }
    glEnable(GL_DEPTH_TEST);
}

// Draws at the requested size whatever the size of the window, because the viewport and both
// renderbuffers use width and height. The callback runs at most once, and before this returns, so
// it may capture the caller's locals by reference.
bool PreviewScene::renderToPng(const std::string& pngPath, int width, int height,
                               const std::function<void()>& draw) {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    // GL_FRAMEBUFFER binds the target for drawing and reading alike, which is what lets
    // readRgbPixels pick it up below.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        draw();
    }
    // Must happen before the target is unbound and deleted.
    const std::vector<std::uint8_t> rgb = offscreen::readRgbPixels(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &framebuffer);
    // Checked only after the cleanup, so the failure paths leave no GL objects behind.
    if (!complete) {
        std::cerr << "preview: offscreen target incomplete" << std::endl;
        return false;
    }
    if (!offscreen::writeRgbPng(pngPath, width, height, rgb)) {
        std::cerr << "preview: cannot write " << pngPath << std::endl;
        return false;
    }
    std::cout << "preview: wrote " << pngPath << " (" << width << " x " << height << ")"
              << std::endl;
    return true;
}

bool PreviewScene::renderMap(const std::string& pngPath, float pixelsPerMetre) {
    const float margin = 1.0f;
    const glm::vec2 lo = glm::vec2(bounds_.x, bounds_.y) - margin,
                    hi = glm::vec2(bounds_.z, bounds_.w) + margin;
    // The size follows from the bounds plus a margin on each side: a level 100 wide becomes 102,
    // or 1020 pixels at 10 per metre. The cast drops any fraction of a pixel.
    const int width = static_cast<int>((hi.x - lo.x) * pixelsPerMetre);
    const int height = static_cast<int>((hi.y - lo.y) * pixelsPerMetre);
    // Looking straight down with -z (north) at the top of the picture.
    const glm::vec3 eye(0.0f, 60.0f, 0.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    // With -z as up, view y equals minus world z, so the z limits are negated and swapped: a point
    // at z = -30 lands at view y = 30, in the upper part. From a height of 60, the planes at 1 and
    // 100 keep everything between y = 59 and y = -40.
    const glm::mat4 projection = glm::ortho(lo.x, hi.x, -hi.y, -lo.y, 1.0f, 100.0f);
    const glm::mat4 viewProj = projection * view;
    return renderToPng(pngPath, width, height, [&] {
        drawScene(viewProj, eye, true);
        drawMarkers(viewProj);
    });
}

bool PreviewScene::renderView(const std::string& pngPath, glm::vec3 eye, glm::vec3 target,
                              int width, int height) {
    // The view must not point straight up or down, since lookAt needs a direction that is not
    // parallel to its up vector.
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
    // A vertical field of view of 60 degrees; at 960 x 540 that gives about 91 degrees across.
    const glm::mat4 projection = glm::perspective(
        1.0471976f, static_cast<float>(width) / static_cast<float>(height), 0.1f, 200.0f);
    return renderToPng(pngPath, width, height, [&] { drawScene(projection * view, eye, false); });
}

} // namespace preview
