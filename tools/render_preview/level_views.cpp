/*
 * Renders fixed camera views of the level through the game's own render passes and hands each
 * finished picture to the caller's save function. Models, the posed adventurer and the sun are
 * prepared once and shared by all views, while camera and torch change with each view. Every view
 * runs the shadow pass, the lit scene, bloom and compositing in that order, since each stage uses
 * the results of the one before.
 */
#include "level_views.h"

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

#include <vector>

namespace render_preview {
namespace {

using vantreval::Model;

// One picture: the name passed to save and the camera's position and aim in world coordinates.
struct View {
    const char* file;
    glm::vec3 eye;
    glm::vec3 target;
};

// The aims depend on the positions below: level_key.png looks straight at the seventh key, and
// level_player.png at a spot half a unit from the player's feet. Move them together.
const View kViews[] = {
    {"level_centre.png", {13.0f, 6.5f, 12.0f}, {0.0f, 0.5f, 0.0f}},
    {"level_corridor.png", {-42.5f, 1.7f, -15.0f}, {-42.5f, 1.4f, -30.0f}},
    {"level_statue.png", {8.2f, 1.9f, 1.6f}, {11.0f, 1.2f, 0.0f}},
    {"level_key.png", {53.5f, 1.8f, -8.0f}, {52.5f, 1.0f, -2.0f}},
    {"level_player.png", {-8.6f, 1.6f, 1.6f}, {-6.5f, 1.0f, 0.0f}},
};

// The adventurer mid-stride on the path west of the bridge, facing it.
const glm::vec3 kPlayerFeet(-6.0f, 0.0f, 0.0f);

// World positions written out here, so this list does not follow changes to the key positions kept
// elsewhere.
const glm::vec3 kKeyPositions[] = {{30, 1, 27},    {-30, 1, -29},   {-30, 1, 29},
                                   {30, 1, -29},   {-8, 1, 34.75f}, {-5, 1, -40.25f},
                                   {52.5f, 1, -2}, {-41.25f, 1, -3}};

Model load(const std::string& path, bool srgb) {
    return Model(vantreval::findTextureFile(path), srgb);
}

} // namespace

bool renderLevelViews(const vantreval::ShaderPrograms& programs,
                      const vantreval::RenderTargets& targets, const vantreval::Skybox& skybox,
                      int bloomPasses, const glm::mat4& projection,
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
    const glm::mat4 statueMatrix = glm::translate(glm::mat4(1.0f), {11, 0, 0}) *
                                   glm::scale(glm::mat4(1.0f), glm::vec3(0.025f)) *
                                   glm::rotate(glm::mat4(1.0f), 4.712389f, {1, 0, 0});
    Model walker = load("assets/geometry/adventurer/walk.fbx", false);
    Animation walk(vantreval::findTextureFile("assets/geometry/adventurer/walk.fbx"), walker);
    // The animator is given the address of walk, so walk must outlive it; declaring walk first
    // ensures that. A single update sets the pose, and the copied bone matrices then serve every
    // view.
    Animator animator(&walk);
    animator.update(0.3f);
    const std::vector<glm::mat4> bones = animator.finalBoneMatrices();
    const DDSImage skinImage =
        loadDDS(vantreval::findTextureFile("assets/textures/Militia-Texture.dds"));
    const GLuint skin = uploadCompressedTexture(skinImage);
    // Applied right to left: shrink to a hundredth, turn 90 degrees about y so the model's +z
    // points along +x, then move to the feet position.
    const glm::mat4 playerMatrix = glm::translate(glm::mat4(1.0f), kPlayerFeet) *
                                   glm::rotate(glm::mat4(1.0f), 1.5707963f, {0, 1, 0}) *
                                   glm::scale(glm::mat4(1.0f), glm::vec3(0.01f));
    const DirectionalLight sun({0.3f, 0.3f, 0.3f}, {-2.0f, -4.0f, -1.0f});

    bool ok = true;
    for (const View& view : kViews) {
        // The projection comes from the caller, so its aspect ratio has to suit the targets in
        // use.
        const glm::mat4 viewProj =
            projection * glm::lookAt(view.eye, view.target, glm::vec3(0, 1, 0));
        // The torch: near the player, who would stand a little in front of the camera.
        const PointLight torch({1.8f, 1.8f, 1.8f},
                               view.eye + glm::normalize(view.target - view.eye) * 2.5f -
                                   glm::vec3(0.0f, 0.6f, 0.0f),
                               {1.0f, 0.7f, 1.8f});
        const glm::mat4 lightSpace = lightSpaceMatrix();

        // Only the maze and the adventurer are drawn into the shadow map, so the other models
        // receive shadows at most but cast none. The skinned adventurer goes in here without the
        // bone matrices being set by this function.
        Shader& depth = *programs.depthShader;
        beginShadowPass(targets, depth, lightSpace);
        depth.setUniform("modelMatrix", glm::mat4(1.0f));
        maze.draw(depth);
        depth.setUniform("modelMatrix", playerMatrix);
        walker.draw(depth);
        endShadowPass(targets);

        beginScenePass(targets);
        bindShadowMap(targets);
        drawSky(*programs.sky, skybox, viewProj);

        LitFrame frame;
        frame.viewProj = viewProj;
        frame.lightSpace = lightSpace;
        frame.cameraWorld = view.eye;
        // The frame holds plain pointers to the lights, so sun and torch must stay alive as long
        // as it is used.
        frame.dirL = &sun;
        frame.pointL = &torch;

        Shader& skinning = *programs.skinning;
        setLitUniforms(skinning, frame);
        setSurfaceUniforms(skinning, {0.1f, 0.7f, 0.1f}, 1.0f);
        skinning.setUniform("normalMatrix", glm::mat3(1.0f));
        skinning.setUniform("modelMatrix", playerMatrix);
        setBoneMatrices(skinning, bones);
        bindShadowMap(targets);
        // Binding acts on the active texture unit, so unit 0 is selected explicitly after
        // bindShadowMap rather than relying on whichever unit that call leaves active.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, skin);
        walker.draw(skinning);

        Shader& model = *programs.model;
        setLitUniforms(model, frame);
        setSurfaceUniforms(model, {0.1f, 0.7f, 0.1f}, 1.0f);
        bindShadowMap(targets);
        setObjectMatrices(model, glm::translate(glm::mat4(1.0f), {0, -0.15f, 0}));
        floor.draw(model);
        // The floor's matrix would otherwise still apply; maze and bridge share the identity.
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
        // The podest's matrix and material values stay set on this shader until replaced, so the
        // statue overrides each one that differs.
        pbs.setUniform("modelMatrix", statueMatrix);
        pbs.setUniform("interpolationFactor", 0.8f);
        setPbrUniforms(pbs, 0.0f, 0.1f, 1.0f);
        statue.draw(pbs);

        Shader& lightning = *programs.lightning;
        // This shader gets no setLitUniforms call, so it is made current and given the camera
        // matrix by hand.
        lightning.use();
        lightning.setUniform("viewProjMatrix", viewProj);
        const glm::mat4 lavaMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(0.45f)) *
                                     glm::translate(glm::mat4(1.0f), {0, 0, -2.5f});
        // Strengths far above 1 rank the glowing objects: lava at 150, the diamond at 20, each key
        // at 5.
        setEmissiveUniforms(lightning, lavaMatrix, glm::vec3(150.0f));
        lava.draw(lightning);
        setEmissiveUniforms(lightning, glm::mat4(1.0f), glm::vec3(20.0f));
        diamond.draw(lightning);
        for (const glm::vec3& position : kKeyPositions) {
            setEmissiveUniforms(lightning, glm::translate(glm::mat4(1.0f), position),
                                glm::vec3(5.0f));
            key.draw(lightning);
        }

        // Bloom has to run first because composite takes its result as an argument.
        const int bloom = runBloom(targets, *programs.blurr, bloomPasses);
        composite(targets, *programs.hdr, bloom, {});
        drawSky(*programs.sky, skybox, viewProj);
        // Calling save before testing ok means one failed picture does not stop the remaining
        // views from being written.
        ok = save(view.file) && ok;
    }
    // The skin was uploaded by this function, not by a model, so it is released here once the last
    // view is done.
    glDeleteTextures(1, &skin);
    return ok;
}

} // namespace render_preview
