/*
 * Draws the shipped level once per picture and hands each finished picture to a callback. Models,
 * the frozen walking pose and the map's marks are prepared once; then a list of shots, the map
 * first, goes through one loop. Each turn is a whole frame in fixed order: shadow map, sky, lit
 * surfaces, glowing surfaces, bloom, composite, save. The shots share the render targets and GL
 * state, so what one turn changes, such as the depth test, it has to put back for the next.
 */
#include "level_views.h"

#include "level/level_plan.h"
#include "assetgen/geometry/mesh_data.h"
#include "framework/asset_locator.h"
#include "model/animation.h"
#include "model/animator.h"
#include "model/model.h"
#include "render/dds_reader.h"
#include "render/lights.h"
#include "render/render_passes.h"
#include "render/shader.h"
#include "render/skybox.h"
#include "render/texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <utility>
#include <vector>

namespace render_preview {
namespace {

struct View {
    const char* file;
    glm::vec3 eye;
    glm::vec3 target;
};

const View views[] = {
    {"level_centre.png", {13.0f, 6.5f, 12.0f}, {0.0f, 0.5f, 0.0f}},
    {"level_corridor.png", {-42.5f, 1.7f, -15.0f}, {-42.5f, 1.4f, -30.0f}},
    {"level_bridge.png", {-11.0f, 2.2f, 1.0f}, {0.0f, 1.2f, 0.0f}},
    {"level_statue.png", {8.2f, 1.9f, 1.6f}, {11.0f, 1.2f, 0.0f}},
    {"level_key.png", {53.5f, 1.8f, -8.0f}, {52.5f, 1.0f, -2.0f}},
    {"level_player.png", {-8.6f, 1.6f, 1.6f}, {-6.5f, 1.0f, 0.0f}},
};

// The adventurer mid-stride on the path west of the bridge, facing it.
const glm::vec3 playerFeet(-6.0f, 0.0f, 0.0f);

// The map looks down from this height.
constexpr float mapEyeHeight = 60.0f;
// Markers float above the walls' tops, so nothing hides them.
constexpr float markerHeight = 4.0f;

// Joins the three parallel arrays into one vertex array by index, so normals and uvs must be at
// least as long as positions.
vantreval::Mesh toMesh(const assetgen::MeshData& data) {
    std::vector<vantreval::Vertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = data.positions[i];
        vertices[i].normal = data.normals[i];
        vertices[i].texCoords = data.uvs[i];
    }
    return vantreval::Mesh(vertices, data.indices, {});
}

// Only x and z of the centre count; the height comes from y alone, so a mark can be lifted off the
// ground position it stands for.
vantreval::Mesh disc(glm::vec3 centre, float radius, float y) {
    assetgen::MeshData mesh;
    assetgen::CylinderShape recipe;
    recipe.centre = {centre.x, y - 0.05f, centre.z};
    recipe.radius = radius;
    recipe.height = 0.05f;
    recipe.topCap = true;
    recipe.segments = 24;
    assetgen::addCylinder(mesh, recipe);
    return toMesh(mesh);
}

// A slab 0.05 thick with its top at y: for 4.2 it reaches from 4.15 to 4.2.
vantreval::Mesh rectangle(const vantreval::level::Zone& zone, float y) {
    assetgen::MeshData mesh;
    const auto x = [](double value) { return static_cast<float>(value); };
    assetgen::addBox(mesh, {x(zone.minX), y - 0.05f, x(zone.minZ)}, {x(zone.maxX), y, x(zone.maxZ)},
                     1.0f);
    return toMesh(mesh);
}

// The map's marks, each with its colour (below 1: no bloom).
std::vector<std::pair<vantreval::Mesh, glm::vec3>> mapMarkers() {
    namespace level = vantreval::level;
    // The marks are drawn in list order with the depth test off, so where two overlap the later
    // one lands on top, whatever their heights.
    std::vector<std::pair<vantreval::Mesh, glm::vec3>> markers;
    const level::LevelPlan& plan = level::shippedLevel();
    markers.emplace_back(disc(plan.start, 1.2f, markerHeight), glm::vec3(0.1f, 0.9f, 0.2f));
    for (const level::KeyPlace& key : plan.keys) {
        markers.emplace_back(disc(key.position, 0.9f, markerHeight + 0.1f),
                             glm::vec3(1.0f, 0.85f, 0.1f));
        markers.emplace_back(rectangle(key.zone, markerHeight + 0.2f),
                             glm::vec3(1.0f, 0.5f, 0.0f));
    }
    markers.emplace_back(rectangle(plan.goal, markerHeight), glm::vec3(1.0f, 0.1f, 0.1f));
    return markers;
}

// One picture: where from, and whether it is the map (no sky, marks on top).
struct Shot {
    std::string file;
    glm::mat4 viewProj;
    // Also the camera position for the shading, and together with target it places the torch.
    glm::vec3 eye;
    glm::vec3 target;
    bool map;
};

// Straight down on the whole maze with a margin, north (-z) up, widened to
// the picture's aspect.
Shot mapShot(const vantreval::Model& maze, float aspect) {
    // The corners start inside out, so the first vertex replaces both. The maze needs at least one
    // vertex, or the box stays inverted. Positions are taken as stored, which fits because the
    // maze is drawn with an identity matrix.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& mesh : maze.meshes)
        for (const auto& vertex : mesh.vertices) {
            lo = glm::min(lo, glm::vec2(vertex.position.x, vertex.position.z));
            hi = glm::max(hi, glm::vec2(vertex.position.x, vertex.position.z));
        }
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // Half extents with a margin of 1 on each side. Only the side that is too small for the aspect
    // grows, so nothing is cut off: at 16:9, 40 by 50 becomes 88.9 by 50, and 100 by 50 becomes
    // 100 by 56.25.
    glm::vec2 half = (hi - lo) * 0.5f + 1.0f;
    if (half.x < half.y * aspect)
        half.x = half.y * aspect;
    else
        half.y = half.x / aspect;
    const glm::vec3 eye(centre.x, mapEyeHeight, centre.y);
    const glm::vec3 target(centre.x, 0.0f, centre.y);
    // Looking straight down, the usual up vector (0, 1, 0) would be parallel to the view direction
    // and give no valid matrix, so -z serves as up. From height 60, near 1 and far 100 cover y
    // from 59 down to -40.
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0.0f, 0.0f, -1.0f));
    return {"level_map.png", glm::ortho(-half.x, half.x, -half.y, half.y, 1.0f, 100.0f) * view, eye,
            target, true};
}

vantreval::Model load(const std::string& path, bool srgb) {
    return vantreval::Model(vantreval::findTextureFile(path), srgb);
}

} // namespace

bool renderLevelViews(const vantreval::ShaderPrograms& programs,
                      const vantreval::RenderTargets& targets, const vantreval::Skybox& skybox,
                      int bloomPasses, float aspect,
                      const std::function<bool(const std::string&)>& save) {
    using namespace vantreval;
    const Model maze = load("assets/geometry/maze/maze.obj", false);
    const Model floor = load("assets/geometry/floor/floor.obj", false);
    const Model podest = load("assets/geometry/podest/podest.obj", false);
    const Model diamond = load("assets/geometry/diamond/diamond.obj", false);
    const Model key = load("assets/geometry/key/key.obj", true);
    const Model bridge = load("assets/geometry/bridge/bridge.obj", false);
    const Model lava = load("assets/geometry/lava/lava.obj", true);
    const Model statue = load("assets/geometry/statue/statue.obj", true);
    // Applied right to left: a turn of 270 degrees about x brings the model's +z to +y, then comes
    // the scale, then the move. A point at z = 100 ends 2.5 above the ground at x = 11.
    const glm::mat4 statueMatrix = glm::translate(glm::mat4(1.0f), {11, 0, 0}) *
                                   glm::scale(glm::mat4(1.0f), glm::vec3(0.025f)) *
                                   glm::rotate(glm::mat4(1.0f), 4.712389f, {1, 0, 0});
    Model walker = load("assets/geometry/adventurer/walk.fbx", false);
    Animation walk(vantreval::findTextureFile("assets/geometry/adventurer/walk.fbx"), walker);
    // The animator is given walk's address, so walk has to outlive it. One step of 0.3 sets the
    // pose, and its matrices serve every shot.
    Animator animator(&walk);
    animator.update(0.3f);
    const std::vector<glm::mat4> bones = animator.finalBoneMatrices();
    const DDSImage skinImage =
        loadDDS(vantreval::findTextureFile("assets/textures/Militia-Texture.dds"));
    const GLuint skin = uploadCompressedTexture(skinImage);
    // The quarter turn about y takes the model's +z to +x, towards the bridge; the scale takes 180
    // units to 1.8.
    const glm::mat4 playerMatrix = glm::translate(glm::mat4(1.0f), playerFeet) *
                                   glm::rotate(glm::mat4(1.0f), 1.5707963f, {0, 1, 0}) *
                                   glm::scale(glm::mat4(1.0f), glm::vec3(0.01f));
    const DirectionalLight sun({0.3f, 0.3f, 0.3f}, {-2.0f, -4.0f, -1.0f});

    const auto markers = mapMarkers();

    // The map first, then the views from eye height.
    std::vector<Shot> shots{mapShot(maze, aspect)};
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 100.0f);
    for (const View& view : views)
        shots.push_back({view.file,
                         projection * glm::lookAt(view.eye, view.target, glm::vec3(0, 1, 0)),
                         view.eye, view.target, false});

    bool ok = true;
    for (const Shot& view : shots) {
        const glm::mat4& viewProj = view.viewProj;
        // The torch: near the player, who would stand a little in front of the camera.
        const PointLight torch({1.8f, 1.8f, 1.8f},
                               view.eye + glm::normalize(view.target - view.eye) * 2.5f -
                                   glm::vec3(0.0f, 0.6f, 0.0f),
                               {1.0f, 0.7f, 1.8f});
        // The shadow pass and the lit shaders must get the same matrix, or the lookups miss the
        // depths that were stored.
        const glm::mat4 lightSpace = lightSpaceMatrix();

        Shader& depth = *programs.depthShader;
        // Only the maze and the walker go into the shadow map; the other models cast no shadow.
        beginShadowPass(targets, depth, lightSpace);
        depth.setUniform("modelMatrix", glm::mat4(1.0f));
        maze.draw(depth);
        depth.setUniform("modelMatrix", playerMatrix);
        walker.draw(depth);
        endShadowPass(targets);

        beginScenePass(targets);
        bindShadowMap(targets);
        if (!view.map) drawSky(*programs.sky, skybox, viewProj);

        LitFrame frame;
        frame.viewProj = viewProj;
        frame.lightSpace = lightSpace;
        frame.cameraWorld = view.eye;
        // The frame holds pointers, so sun and torch have to live until the last lit draw of this
        // turn.
        frame.dirL = &sun;
        frame.pointL = &torch;

        Shader& skinning = *programs.skinning;
        setLitUniforms(skinning, frame);
        setSurfaceUniforms(skinning, {0.1f, 0.7f, 0.1f}, 1.0f);
        skinning.setUniform("normalMatrix", glm::mat3(1.0f));
        skinning.setUniform("modelMatrix", playerMatrix);
        setBoneMatrices(skinning, bones);
        bindShadowMap(targets);
        // The unit is chosen explicitly, since binding the shadow map may have left another one
        // active.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, skin);
        walker.draw(skinning);

        Shader& model = *programs.model;
        setLitUniforms(model, frame);
        setSurfaceUniforms(model, {0.1f, 0.7f, 0.1f}, 1.0f);
        bindShadowMap(targets);
        setObjectMatrices(model, glm::translate(glm::mat4(1.0f), {0, -0.15f, 0}));
        floor.draw(model);
        // Uniforms stay set, so the floor's offset has to be undone before the maze and the
        // bridge, whose vertices are already in world position.
        setObjectMatrices(model, glm::mat4(1.0f));
        maze.draw(model);
        bridge.draw(model);

        Shader& pbs = *programs.pbs;
        bindShadowMap(targets);
        setLitUniforms(pbs, frame);
        pbs.setUniform("normalMatrix", glm::mat3(1.0f));
        pbs.setUniform("modelMatrix", glm::mat4(1.0f));
        pbs.setUniform("interpolationFactor", 0.005f);
        setPbrUniforms(pbs, 0.0f, 0.9f, 0.7f);
        podest.draw(pbs);
        pbs.setUniform("modelMatrix", statueMatrix);
        pbs.setUniform("interpolationFactor", 0.8f);
        setPbrUniforms(pbs, 0.0f, 0.1f, 1.0f);
        statue.draw(pbs);

        Shader& lightning = *programs.lightning;
        lightning.use();
        lightning.setUniform("viewProjMatrix", viewProj);
        // The offset is applied before the scale, so the lava moves by 2.5 * 0.45 = 1.125 towards
        // -z, not by 2.5.
        const glm::mat4 lavaMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(0.45f)) *
                                     glm::translate(glm::mat4(1.0f), {0, 0, -2.5f});
        setEmissiveUniforms(lightning, lavaMatrix, glm::vec3(150.0f));
        lava.draw(lightning);
        setEmissiveUniforms(lightning, glm::mat4(1.0f), glm::vec3(20.0f));
        diamond.draw(lightning);
        for (const vantreval::level::KeyPlace& placed : vantreval::level::shippedLevel().keys) {
            setEmissiveUniforms(lightning, glm::translate(glm::mat4(1.0f), placed.position),
                                glm::vec3(5.0f));
            key.draw(lightning);
        }
        if (view.map) {
            // Plain colours over everything.
            glDisable(GL_DEPTH_TEST);
            for (const auto& [mesh, colour] : markers) {
                // The marks' vertices are built at their world positions, so the model matrix is
                // the identity.
                setEmissiveUniforms(lightning, glm::mat4(1.0f), colour);
                lightning.setUniform("tex", 0);
                mesh.draw(lightning);
            }
            // The map is the first shot; the views after it need the depth test back.
            glEnable(GL_DEPTH_TEST);
        }

        const int bloom = runBloom(targets, *programs.blurr, bloomPasses);
        // The map without bloom: the lava's glow would hide the centre's marks.
        CompositeSettings settings;
        settings.bloom = !view.map;
        composite(targets, *programs.hdr, bloom, settings);
        if (!view.map) drawSky(*programs.sky, skybox, viewProj);
        // The save stands first in the expression, so an earlier failure does not keep later
        // pictures from being written.
        ok = save(view.file) && ok;
    }
    glDeleteTextures(1, &skin);
    return ok;
}

} // namespace render_preview
