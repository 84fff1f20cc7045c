#include "app/game/game.h"

#include "app/game/camera_projection.h"
#include "app/game/frame_timing.h"
#include "app/game/game_rules.h"
#include "framework/asset_locator.h"
#include "framework/records_file.h"
#include "physics/camera.h"
#include "physics/physics_world.h"
#include "render/image_texture.h"
#include "render/raster_state.h"
#include "render/render_quality.h"
#include "render/shader.h"
#include "render/shader_programs.h"
#include "render/text_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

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
    quality_ = quality;
    createShadowTarget(targets_, sizes);

    if (!loadFont()) {
        release();
        return StartResult::fontFailed;
    }

    createSceneTargets(targets_, sizes);
    startScaleControl(quality);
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
    if (paused_) {
        // The arrows move the panels' focus; the exposure waits.
        std::erase_if(input_.commands, [](GameCommand command) {
            return command == GameCommand::exposureUp || command == GameCommand::exposureDown;
        });
    }
    if (optionsOpen_) {
        // The panel has the keys: Escape backs out of it (ImGui sees it too)
        // instead of quitting, and the game's own keys wait.
        std::erase_if(input_.commands, [](GameCommand command) {
            return command != GameCommand::togglePause && command != GameCommand::focusLost &&
                   command != GameCommand::focusRegained && command != GameCommand::screenshot;
        });
    }
    for (const GameCommand command : input_.commands) {
        if (command == GameCommand::openOptions) openOptions(source.now());
        if (command == GameCommand::togglePause) setPaused(!paused_, source.now());
        // A lost focus pauses the player's game, never the demo; the focus
        // back resumes only that pause, not one the player chose.
        if (command == GameCommand::focusLost && !input_.demo && !paused_) {
            setPaused(true, source.now());
            pausedByFocus_ = true;
        }
        if (command == GameCommand::focusRegained && pausedByFocus_) setPaused(false, source.now());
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

void Game::openOptions(float now) {
    if (!optionsView_) return;
    setPaused(true, now);
    optionsOpen_ = true;
    optionsState_.restart();
}

void Game::setPaused(bool paused, float now) {
    pausedByFocus_ = false;
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused) optionsOpen_ = false; // edits not applied are dropped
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

void Game::startScaleControl(const RenderQuality& quality) {
    scaleControl_.reset();
    if (!quality.dynamicScale) return;
    const std::string renderer = rendererName();
    const ScaleControlSettings settings{
        std::min(quality.minRenderScale, quality.renderScale), 1.0f,
        targetFrameMs(quality.targetFps, isSoftwareRenderer(renderer), window_.displayRefreshRate)};
    scaleControl_.emplace(settings, quality.renderScale);
    lastFrameStart_ = std::chrono::steady_clock::now();
}

void Game::adaptRenderScale() {
    if (!scaleControl_) return;
    // Real time, not the frame source's: a scripted clock says nothing
    // about what the machine can draw.
    const auto now = std::chrono::steady_clock::now();
    const float ms = std::chrono::duration<float, std::milli>(now - lastFrameStart_).count();
    lastFrameStart_ = now;
    setSceneScale(targets_.sizes, scaleControl_->update(ms));
}

Game::ScaleFigures Game::renderScaleFigures() const {
    if (scaleControl_) return {scaleControl_->scale(), scaleControl_->averageScale()};
    return {quality_.renderScale, quality_.renderScale};
}

void Game::resize(int width, int height) {
    if (width <= 0 || height <= 0) return; // minimised: keep everything as it is
    if (width == window_.width && height == window_.height) return;
    window_.width = width;
    window_.height = height;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    window_.projection = makeCameraProjection(aspect);
    TargetSizes sizes = targetSizes(quality_, width, height);
    if (scaleControl_) setSceneScale(sizes, scaleControl_->scale());
    resizeSceneTargets(targets_, sizes);
    // The view is rebuilt with the new projection by the next frame; after
    // the win it is frozen, so rebuild it here.
    viewProj_ = window_.projection * view_;
    setViewport(width, height);
}

void Game::release() {
    if (scaleControl_)
        std::cout << "Render scale: average " << scaleControl_->averageScale() << ", last "
                  << scaleControl_->scale() << std::endl;
    releaseResources(resources_);
    upscale_.reset();
    if (hudStarted_) hud_.shutdown();
    hudStarted_ = false;
}

} // namespace vantreval
