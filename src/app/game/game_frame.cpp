// One frame of the level in thirteen steps, in a fixed order. Updates have
// lines of their own; the draw functions only draw.
#include "app/game/frame_profiler.h"
#include "app/game/frame_timing.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "app/game/game_rules.h"
#include "hud/options_panel.h"
#include "physics/camera.h"
#include "physics/physics_world.h"
#include "render/display_color.h"
#include "render/raster_state.h"
#include "render/text_layout.h"
#include "render/text_renderer.h"
#include "render/texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <iostream>
#include <string>

namespace vantreval {

void Game::frame(FrameSource& source) {
    const float deltaTime = input_.deltaTime;
    adaptRenderScale();
    const glm::mat4 lightSpace = lightSpaceMatrix();
    report_.meshesCulled = 0;

    // 1. Shadow pass: the torch boxes (where the last frame's step 8 put
    //    them), the player and the maze.
    scopes_.pass(GpuPass::shadow);
    drawShadowCasters(lightSpace);

    // 2. The HDR target, cleared.
    scopes_.pass(GpuPass::scene);
    beginScenePass(targets_);

    // 3. The HUD's widgets for this frame; rendered in step 12.
    if (showHud) buildHud();
    report_.hudSeconds = hud_.shownSeconds();

    // 4. Unless won or paused: the player moves, the camera follows.
    if (!gameState.gameWon && !paused_)
        scopes_.step(CpuStep::playerAndController, [this] { movePlayerAndCamera(); });
    viewFrustum_ = frustumOf(viewProj_);

    // 5. Scene pass part one. The player wears the pose its animator's last
    //    update computed; only the animator shown advances.
    const LitFrame lit = litFrame(lightSpace);
    const std::vector<glm::mat4> pose = takePoseAndAdvance(deltaTime);
    const bool bridgeShown = bridgeVisible(gameState);
    drawScenePartOne(lit, pose, bridgeShown);

    // 6. The rules: keys and goal.
    scopes_.step(CpuStep::rules,
                 [this] { applyGameRules(gameState, glm::dvec3(playerPosition())); });

    // 7. The physics step by the frame's time step.
    scopes_.step(CpuStep::physicsStep, [deltaTime] { stepPhysics(deltaTime); });

    // 8. Scene pass part two. The flame is drawn where the last frame left it;
    //    then the torch and its light follow the player and the diamond turns.
    drawLavaAndFlame();
    updateTorch();
    if (!paused_) diamondMatrix_ = scene::turnDiamond(diamondMatrix_);
    report_.diamond = diamondMatrix_;
    report_.bridgeDrawn = bridgeShown;
    report_.keysDrawn = visibleKeyCount(gameState);
    drawDiamondAndKeys();

    // 9. After the win: the win time is taken and the delay runs out on the
    //    clock, never while paused. Then the screen text, into the scene;
    //    over a scene scaled up to the window it waits for step 10.
    const float now = source.now();
    endWinDelay(now);
    const bool scaled = compositeIsScaled(targets_, upscale_ != nullptr);
    if (!scaled) drawScreenText(now, false);

    // 10. Bloom and the composite into the default framebuffer. Text drawn
    //     into a small scene would be scaled up with it and blur, so there it
    //     goes over the picture at the window's own size, in the colours the
    //     composite would have given it.
    scopes_.pass(GpuPass::bloom);
    const int bloomTexture = runBloom(targets_, *resources_.programs.blurr, bloomPasses_);
    scopes_.pass(GpuPass::composite);
    composite(targets_, *resources_.programs.hdr, bloomTexture,
              {bloomEnabled, exposure, hdrEnabled}, upscale_.get());
    if (scaled) {
        const DepthTestOff overThePicture;
        drawScreenText(now, true);
    }
    scopes_.endPass();

    // 11. Timing figures: the next frame's time step, elapsed time, fps.
    //     Paused, the frame rate is still measured but the game's time stands.
    const float elapsedBefore = frameTiming.elapsed;
    frameTiming.update(source.now());
    if (paused_) frameTiming.elapsed = elapsedBefore;

    // 12. The HUD and the panels (controls, notice, pause) over the picture.
    //     Without a HUD or a panel this frame the overlay draws nothing.
    drawPanels(source.now());
    scopes_.pass(GpuPass::hud);
    hud_.render();

    // 13. The sky once more, into the default framebuffer. The composite's
    //     quad depth hides it everywhere; a scaled composite writes no depth,
    //     so there it is left out, which shows the same picture.
    scopes_.pass(GpuPass::sky);
    if (!scaled) drawSky(*resources_.programs.sky, resources_.skybox, viewProj_);
    scopes_.endPass();
}

void Game::buildHud() {
    hud_.draw(gameState.keysCollected, window_.width, window_.height, health,
              resources_.portraitPicture, resources_.keyPicture,
              static_cast<float>(frameTiming.fps));
}

LitFrame Game::litFrame(const glm::mat4& lightSpace) const {
    return {
        viewProj_,      lightSpace, camera.position, &resources_.sunLight, &resources_.torchLight,
        gammaCorrection};
}

std::vector<glm::mat4> Game::takePoseAndAdvance(float deltaTime) {
    Animator& animator =
        isWalking && !isIdle ? *resources_.models.walkAnimator : *resources_.models.idleAnimator;
    std::vector<glm::mat4> pose = animator.finalBoneMatrices();
    scopes_.step(CpuStep::animator, [&animator, deltaTime] { animator.update(deltaTime); });
    return pose;
}

void Game::stepPhysics(float deltaTime) {
    if (PhysicsScene* physics = physicsWorld.scene()) {
        physics->simulate(deltaTime);
        physics->fetchResults(true);
    }
}

void Game::drawScenePartOne(const LitFrame& lit, const std::vector<glm::mat4>& pose,
                            bool bridgeShown) {
    bindShadowMap(targets_);
    drawSky(*resources_.programs.sky, resources_.skybox, viewProj_);
    drawPlayer(lit, pose);
    drawLevel(lit, bridgeShown);
}

void Game::drawShadowCasters(const glm::mat4& lightSpace) {
    Shader& depth = *resources_.programs.depthShader;
    beginShadowPass(targets_, depth, lightSpace);
    resources_.torch.flameShadowBox->draw();
    resources_.torch.handleShadowBox->draw();
    resources_.player->draw(depth, viewDirection_, gameState.gameWon);
    depth.setUniform("modelMatrix", glm::mat4(1.0f));
    drawModel(resources_.models.maze, depth, glm::mat4(1.0f), frustumOf(lightSpace));
    endShadowPass(targets_);
}

void Game::movePlayerAndCamera() {
    PlayerCharacter& player = *resources_.player;
    player.update({input_.move, input_.jump}, input_.deltaTime, viewDirection_, boostMode);
    view_ = placeCamera(camera, player.position(), cameraCollision_ ? &cameraObstruction_ : nullptr,
                        physicsWorld.scene(), input_.deltaTime);
    viewDirection_ = Camera::viewDirection(view_);
    viewProj_ = window_.projection * view_;
}

void Game::drawPlayer(const LitFrame& lit, const std::vector<glm::mat4>& pose) {
    Shader& skinning = *resources_.programs.skinning;
    skinning.use();
    bindTexture2D(resources_.skinTexture, 0);
    scopes_.step(CpuStep::uniformUploads, [&] {
        setLitUniforms(skinning, lit);
        skinning.setUniform("normalMatrix", normalMatrix(playerStartMatrix_));
        const scene::LitSurface& surface = scene::playerAndLevelSurface;
        setSurfaceUniforms(skinning, surface.materialCoefficients, surface.specularAlpha);
        setBoneMatrices(skinning, pose);
    });
    resources_.player->draw(skinning, viewDirection_, gameState.gameWon);
}

void Game::drawLevel(const LitFrame& lit, bool bridgeShown) {
    const LevelModels& models = resources_.models;
    Shader& model = *resources_.programs.model;
    model.use();
    // After the win these keep the values of the last frame before it.
    if (!gameState.gameWon) {
        scopes_.step(CpuStep::uniformUploads, [&] {
            setLitUniforms(model, lit);
            const scene::LitSurface& surface = scene::playerAndLevelSurface;
            setSurfaceUniforms(model, surface.materialCoefficients, surface.specularAlpha);
        });
        bindShadowMap(targets_);
    }
    setObjectMatrices(model, scene::floorMatrix());
    drawModel(models.floor, model, scene::floorMatrix(), viewFrustum_);
    setObjectMatrices(model, glm::mat4(1.0f));
    drawModel(models.maze, model, glm::mat4(1.0f), viewFrustum_);
    if (bridgeShown) drawModel(models.bridge, model, glm::mat4(1.0f), viewFrustum_);

    bindShadowMap(targets_);
    Shader& pbs = *resources_.programs.pbs;
    scopes_.step(CpuStep::uniformUploads, [&] { setLitUniforms(pbs, lit); });
    // The pbs program turns its normals by the model matrix itself; its
    // "normalMatrix" is the start translation's, that is the identity.
    const glm::mat3 startNormals = normalMatrix(playerStartMatrix_);
    auto drawPbr = [this, &pbs, &startNormals](const Model& object, const glm::mat4& matrix,
                                               const scene::PbrSurface& surface) {
        pbs.setUniform("modelMatrix", matrix);
        pbs.setUniform("normalMatrix", startNormals);
        pbs.setUniform("interpolationFactor", surface.interpolationFactor);
        setPbrUniforms(pbs, surface.metallic, surface.roughness, surface.ao);
        drawModel(object, pbs, matrix, viewFrustum_);
    };
    drawPbr(models.podest, glm::mat4(1.0f), scene::podestSurface);
    drawPbr(models.statue, scene::statueMatrix(), scene::statueSurface);
    if (pbrPreview) {
        for (const scene::PreviewObject& preview : scene::previewObjects(playerPosition()))
            drawPbr(preview.model == scene::PreviewModel::key ? models.key : models.maze,
                    preview.matrix, preview.surface);
    }

    if (!gameState.gameWon) {
        scopes_.step(CpuStep::uniformUploads,
                     [&] { setLitUniforms(*resources_.programs.texture, lit); });
        bindShadowMap(targets_);
    }
    resources_.torch.handleBox->draw();
}

void Game::drawLavaAndFlame() {
    Shader& lightning = *resources_.programs.lightning;
    lightning.use();
    lightning.setUniform("viewProjMatrix", viewProj_);
    setEmissiveUniforms(lightning, scene::lavaMatrix(), scene::lightColors[scene::lavaLight]);
    drawModel(resources_.models.lava, lightning, scene::lavaMatrix(), viewFrustum_);
    setEmissiveUniforms(lightning, scene::flameDrawMatrix(flameMatrix_),
                        scene::lightColors[scene::flameLight]);
    resources_.torch.flameBox->draw();
}

void Game::drawDiamondAndKeys() {
    const LevelModels& models = resources_.models;
    Shader& lightning = *resources_.programs.lightning;
    lightning.use();
    setEmissiveUniforms(lightning, diamondMatrix_, scene::lightColors[scene::diamondLight]);
    drawModel(models.diamond, lightning, diamondMatrix_, viewFrustum_);
    for (std::size_t i = 0; i < level::keyCount; ++i) {
        if (!keyVisible(gameState, i)) continue;
        setEmissiveUniforms(lightning, scene::keyMatrix(i), scene::lightColors[scene::keyLight]);
        drawModel(models.key, lightning, scene::keyMatrix(i), viewFrustum_);
    }
}

void Game::drawModel(const Model& model, const Shader& shader, const glm::mat4& matrix,
                     const ViewFrustum& frustum) {
    if (culling_)
        report_.meshesCulled += model.drawInside(shader, frustum, matrix);
    else
        model.draw(shader);
}

void Game::updateTorch() {
    const glm::vec3 p = playerPosition();
    const scene::TorchMatrices torch = scene::torchMatrices(p);
    flameMatrix_ = torch.flame;
    resources_.torch.handleBox->setModelMatrix(torch.handle);
    resources_.torch.flameShadowBox->setModelMatrix(torch.flameShadow);
    resources_.torch.handleShadowBox->setModelMatrix(torch.handleShadow);
    // The carried torch is the point light.
    resources_.torchLight.position = scene::flamePoint(p);
}

void Game::drawScreenText(float now, bool onDisplay) {
    const std::shared_ptr<Shader>& font = resources_.programs.font;
    auto draw = [&](const scene::ScreenText& text) {
        font->use();
        font->setUniform("projection", scene::textProjection(window_.width, window_.height));
        const TextPlacement at =
            fitTextToWindow({text.x, text.y, text.scale}, measureText(glyphs, text.text),
                            window_.width, window_.height);
        const glm::vec3 color =
            onDisplay ? displayColor(text.color, exposure, hdrEnabled) : text.color;
        renderText(font, std::string(text.text), at.x, at.y, at.scale, color);
    };
    if (gameState.gameWon) {
        draw(scene::winText(window_.width, window_.height));
        const float left = paused_ ? winDelaySeconds - (pausedAt_ - gameState.winTime)
                                   : winDelaySeconds - (now - gameState.winTime);
        for (const scene::OwnedScreenText& line : scene::winFigures(
                 window_.width, window_.height, winSeconds_, bestSeconds_, newBest_, left))
            draw({line.text, line.x, line.y, line.scale, line.color});
    }
    if (frameTiming.elapsed < scene::hintSeconds)
        draw(scene::hintText(window_.width, window_.height));
}

void Game::endWinDelay(float now) {
    if (!gameState.gameWon) return;
    if (gameState.winTime == 0.0f) {
        gameState.winTime = now;
        recordWinTime();
    }
    if (!paused_ && winDelayOver(gameState, now)) {
        std::cout << "5 seconds have passed!" << std::endl;
        finished_ = true;
    }
}

void Game::drawPanels(float now) {
    if (!notice_.empty() && !noticeStarted_) {
        noticeUntil_ += now;
        noticeStarted_ = true;
    }
    if (!notice_.empty() && now >= noticeUntil_) notice_.clear();
    if (controlsAtStart_ && frameTiming.elapsed >= scene::controlsSeconds) controlsAtStart_ = false;
    // The options panel takes the middle of the window; the list would run under it.
    const bool controls =
        !controls_.empty() && (controlsAsked_ || controlsAtStart_) && !optionsOpen_;
    if (!paused_ && !controls && notice_.empty()) return;

    hud_.beginFrame();
    float panelTop = static_cast<float>(window_.height);
    if (controls) panelTop = drawControlsPanel(controls_, window_.width, window_.height);
    if (!notice_.empty()) drawNotice(notice_, window_.width, window_.height, panelTop);
    if (!paused_) return;
    if (optionsOpen_ && optionsView_) {
        optionsRequest_ =
            drawOptionsPanel(*optionsView_, optionsState_, window_.width, window_.height);
        if (optionsRequest_.close) optionsOpen_ = false;
        return;
    }
    switch (drawPausePanel(window_.width, window_.height)) {
    case PauseChoice::resume:
        setPaused(false, now);
        break;
    case PauseChoice::options:
        openOptions(now);
        break;
    case PauseChoice::controls:
        controlsAsked_ = !controlsAsked_;
        break;
    case PauseChoice::quit:
        quitRequested_ = true;
        break;
    case PauseChoice::none:
        break;
    }
}

} // namespace vantreval
