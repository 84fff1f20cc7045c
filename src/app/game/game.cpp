#include "app/game/game.h"

#include "app/game/frame_timing.h"
#include "app/game/game_rules.h"
#include "framework/asset_locator.h"
#include "framework/records_file.h"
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
    const bool wasPaused = paused_;
    for (const GameCommand command : input_.commands) {
        if (command == GameCommand::togglePause) setPaused(!paused_, source.now());
        if (command == GameCommand::pause) setPaused(true, source.now());
        if (command == GameCommand::showControls) {
            controlsAsked_ = !controlsAsked_;
            controlsAtStart_ = false;
        }
    }
    if (paused_ || wasPaused) {
        // Nothing moves: held keys, mouse motion and the wheel are dropped,
        // also in the record that resumes (the cursor was the player's).
        input_.move = glm::vec2(0.0f);
        input_.movementHeld = false;
        input_.jump = false;
        input_.turn = glm::dvec2(0.0);
        input_.zoom = 0.0;
    }
    if (input_.walking()) controlsAtStart_ = false;
    input_.deltaTime = paused_ ? 0.0f : frameTiming.deltaTime;
    effects_ = applyInputRecord(input_);
    applyRenderEffects(effects_);
    return effects_.closeWindow || quitRequested_;
}

void Game::setPaused(bool paused, float now) {
    if (paused == paused_) return;
    paused_ = paused;
    hud_.setClockPaused(paused);
    if (paused) {
        pausedAt_ = now;
        return;
    }
    // The win delay does not run while paused.
    if (gameState.winTime != 0.0f) gameState.winTime += now - pausedAt_;
}

void Game::showNotice(std::string text, float seconds) {
    notice_ = std::move(text);
    noticeUntil_ = seconds; // made absolute by the next frame
    noticeStarted_ = false;
}

void Game::recordWinTime() {
    winSeconds_ = frameTiming.elapsed;
    if (!recordsDirectory_) return;
    const Records before = loadRecords(*recordsDirectory_, std::cout);
    const RecordedWin win = recordWin(before, winSeconds_);
    bestSeconds_ = win.records.bestTime;
    newBest_ = win.newBest;
    if (win.newBest) saveRecords(*recordsDirectory_, win.records, std::cout);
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
