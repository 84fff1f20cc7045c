#include "app/game/game.h"

#include "app/game/frame_timing.h"
#include "app/game/game_rules.h"
#include "framework/asset_locator.h"
#include "physics/camera.h"
#include "physics/physics_world.h"
#include "render/image_texture.h"
#include "render/render_quality.h"
#include "render/shader.h"
#include "render/shader_programs.h"
#include "render/text_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <iostream>
#include <string>

namespace vantreval {

Game::StartResult Game::start(const GameWindow& window, const RenderQuality& quality,
                              FrameSource& source) {
    window_ = window;
    gameState = GameState{};
    physicsWorld.initialise();
    resources_.programs = loadShaderPrograms();
    createTextures(resources_);
    createTorch(resources_);
    loadLevelModels(resources_);
    createPlayer(resources_);
    camera.initialise(0.0f, 0.0f);
    resources_.sunLight = DirectionalLight(scene::sunLight.color, scene::sunLight.direction);
    resources_.torchLight = PointLight(scene::torchLight.color, scene::torchLight.position,
                                       scene::torchLight.attenuation);

    // The clock starts here: the first frame also counts the rest of start-up.
    frameTiming.start(source.now());

    diamondMatrix_ = glm::mat4(1.0f);
    PlayerCharacter& player = *resources_.player;
    view_ = camera.updateView(camera.distance, camera.pitch, camera.yaw, player);
    viewDirection_ = Camera::viewDirection(view_);
    playerStartMatrix_ = glm::translate(glm::mat4(1.0f), player.position());
    flameMatrix_ = scene::initialFlameMatrix();

    const TargetSizes sizes = targetSizes(quality, window.width, window.height);
    bloomPasses_ = quality.bloomPasses;
    createShadowTarget(targets_, sizes);

    if (!loadFont()) {
        release();
        return StartResult::fontFailed;
    }

    createSceneTargets(targets_, sizes);
    if (sceneIsScaled(sizes))
        upscale_ =
            std::make_unique<Shader>(shaderPath("hdr", "vert"), shaderPath("upscale", "frag"));
    assignSamplers(resources_.programs);
    hudStarted_ = hud_.initialise(window.window);
    resources_.portraitPicture =
        loadTexture(findTextureFile(std::string(scene::portraitPicturePath)));
    resources_.keyPicture = loadTexture(findTextureFile(std::string(scene::keyPicturePath)));
    return StartResult::started;
}

bool Game::takeInput(FrameSource& source) {
    input_ = source.takeInput();
    input_.deltaTime = frameTiming.deltaTime;
    const InputEffects effects = applyInputRecord(input_);
    applyRenderEffects(effects);
    return effects.closeWindow;
}

glm::vec3 Game::playerPosition() const {
    return resources_.player ? resources_.player->position() : glm::vec3(player::startPosition);
}

void Game::release() {
    releaseResources(resources_);
    upscale_.reset();
    if (hudStarted_) hud_.shutdown();
    hudStarted_ = false;
}

} // namespace vantreval
