// One frame of the level, in a fixed order: shadows, the player and camera,
// the scene into the HDR target, the rules, the physics step, the glowing
// objects and the screen text, bloom and composite, timing, HUD, sky.
#include "app/game/frame_profiler.h"
#include "app/game/frame_timing.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "app/game/game_rules.h"
#include "physics/camera.h"
#include "physics/physics_world.h"
#include "render/text_layout.h"
#include "render/text_renderer.h"
#include "render/texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <iostream>
#include <string>

namespace vantreval {

void Game::frame(FrameSource& source) {
    const float deltaTime = input_.deltaTime;
    const glm::mat4 lightSpace = lightSpaceMatrix();
    {
        const PassScope pass(profiler_, GpuPass::shadow);
        drawShadowCasters(lightSpace);
    }

    {
        const PassScope pass(profiler_, GpuPass::scene);
        beginScenePass(targets_);
        if (showHud)
            hud_.draw(gameState.keysCollected, window_.width, window_.height, health,
                      resources_.portraitPicture, resources_.keyPicture,
                      static_cast<float>(frameTiming.fps));
        report_.hudSeconds = hud_.shownSeconds();

        if (!gameState.gameWon && !paused_) {
            const CpuScope step(profiler_, CpuStep::playerAndController);
            movePlayerAndCamera();
        }

        bindShadowMap(targets_);
        drawSky(*resources_.programs.sky, resources_.skybox, viewProj_);
        const LitFrame lit{viewProj_,
                           lightSpace,
                           camera.position,
                           &resources_.sunLight,
                           &resources_.torchLight,
                           gammaCorrection};
        drawPlayer(lit);
        drawLevel(lit);

        {
            const CpuScope step(profiler_, CpuStep::rules);
            applyGameRules(gameState, glm::dvec3(playerPosition()));
        }
        if (PhysicsScene* physics = physicsWorld.scene()) {
            const CpuScope step(profiler_, CpuStep::physicsStep);
            physics->simulate(deltaTime);
            physics->fetchResults(true);
        }

        drawEmissiveObjects();
        drawScreenText(source);
    }

    int bloomTexture = 0;
    {
        const PassScope pass(profiler_, GpuPass::bloom);
        bloomTexture = runBloom(targets_, *resources_.programs.blurr, bloomPasses_);
    }
    {
        const PassScope pass(profiler_, GpuPass::composite);
        composite(targets_, *resources_.programs.hdr, bloomTexture,
                  {bloomEnabled, exposure, hdrEnabled}, upscale_.get());
    }

    // Paused, the frame rate is still measured but the game's time stands.
    const float elapsedBefore = frameTiming.elapsed;
    frameTiming.update(source.now());
    if (paused_) frameTiming.elapsed = elapsedBefore;
    drawPanels(source.now());
    {
        const PassScope pass(profiler_, GpuPass::hud);
        hud_.render();
    }
    const PassScope pass(profiler_, GpuPass::sky);
    drawSky(*resources_.programs.sky, resources_.skybox, viewProj_);
}

void Game::drawShadowCasters(const glm::mat4& lightSpace) {
    Shader& depth = *resources_.programs.depthShader;
    beginShadowPass(targets_, depth, lightSpace);
    resources_.torch.flameShadowBox->draw();
    resources_.torch.handleShadowBox->draw();
    resources_.player->draw(depth, viewDirection_, gameState.gameWon);
    depth.setUniform("modelMatrix", glm::mat4(1.0f));
    resources_.models.maze.draw(depth);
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

void Game::drawPlayer(const LitFrame& lit) {
    // Only the animator that is shown advances; the pose uploaded is the one
    // its previous update computed.
    Animator& animator =
        isWalking && !isIdle ? *resources_.models.walkAnimator : *resources_.models.idleAnimator;
    Shader& skinning = *resources_.programs.skinning;
    skinning.use();
    bindTexture2D(resources_.skinTexture, 0);
    std::vector<glm::mat4> bones;
    {
        const CpuScope step(profiler_, CpuStep::uniformUploads);
        setLitUniforms(skinning, lit);
        skinning.setUniform("normalMatrix", normalMatrix(playerStartMatrix_));
        const scene::LitSurface& surface = scene::playerAndLevelSurface;
        setSurfaceUniforms(skinning, surface.materialCoefficients, surface.specularAlpha);
        bones = animator.finalBoneMatrices();
    }
    {
        const CpuScope step(profiler_, CpuStep::animator);
        animator.update(input_.deltaTime);
    }
    {
        const CpuScope step(profiler_, CpuStep::uniformUploads);
        setBoneMatrices(skinning, bones);
    }
    resources_.player->draw(skinning, viewDirection_, gameState.gameWon);
}

void Game::drawLevel(const LitFrame& lit) {
    const LevelModels& models = resources_.models;
    Shader& model = *resources_.programs.model;
    model.use();
    // After the win these keep the values of the last frame before it.
    if (!gameState.gameWon) {
        const CpuScope step(profiler_, CpuStep::uniformUploads);
        setLitUniforms(model, lit);
        const scene::LitSurface& surface = scene::playerAndLevelSurface;
        setSurfaceUniforms(model, surface.materialCoefficients, surface.specularAlpha);
        bindShadowMap(targets_);
    }
    setObjectMatrices(model, scene::floorMatrix());
    models.floor.draw(model);
    setObjectMatrices(model, glm::mat4(1.0f));
    models.maze.draw(model);
    report_.bridgeDrawn = gameState.keysCollected >= level::keysToWin;
    if (report_.bridgeDrawn) models.bridge.draw(model);

    bindShadowMap(targets_);
    Shader& pbs = *resources_.programs.pbs;
    {
        const CpuScope step(profiler_, CpuStep::uniformUploads);
        setLitUniforms(pbs, lit);
    }
    // The pbs program turns its normals by the model matrix itself; its
    // "normalMatrix" is the start translation's, that is the identity.
    const glm::mat3 startNormals = normalMatrix(playerStartMatrix_);
    auto drawPbr = [&pbs, &startNormals](const Model& object, const glm::mat4& matrix,
                                         const scene::PbrSurface& surface) {
        pbs.setUniform("modelMatrix", matrix);
        pbs.setUniform("normalMatrix", startNormals);
        pbs.setUniform("interpolationFactor", surface.interpolationFactor);
        setPbrUniforms(pbs, surface.metallic, surface.roughness, surface.ao);
        object.draw(pbs);
    };
    drawPbr(models.podest, glm::mat4(1.0f), scene::podestSurface);
    drawPbr(models.statue, scene::statueMatrix(), scene::statueSurface);
    if (pbrPreview) {
        for (const scene::PreviewObject& preview : scene::previewObjects(playerPosition()))
            drawPbr(preview.model == scene::PreviewModel::key ? models.key : models.maze,
                    preview.matrix, preview.surface);
    }

    if (!gameState.gameWon) {
        const CpuScope step(profiler_, CpuStep::uniformUploads);
        setLitUniforms(*resources_.programs.texture, lit);
        bindShadowMap(targets_);
    }
    resources_.torch.handleBox->draw();
}

void Game::drawEmissiveObjects() {
    const LevelModels& models = resources_.models;
    Shader& lightning = *resources_.programs.lightning;
    lightning.use();
    lightning.setUniform("viewProjMatrix", viewProj_);
    setEmissiveUniforms(lightning, scene::lavaMatrix(), scene::lightColors[scene::lavaLight]);
    models.lava.draw(lightning);
    setEmissiveUniforms(lightning, scene::flameDrawMatrix(flameMatrix_),
                        scene::lightColors[scene::flameLight]);
    resources_.torch.flameBox->draw();

    updateTorch();

    if (!paused_) diamondMatrix_ = scene::turnDiamond(diamondMatrix_);
    report_.diamond = diamondMatrix_;
    setEmissiveUniforms(lightning, diamondMatrix_, scene::lightColors[scene::diamondLight]);
    models.diamond.draw(lightning);
    report_.keysDrawn = 0;
    if (gameState.keysCollected < level::keysToWin) {
        for (std::size_t i = 0; i < level::keyCount; ++i) {
            if (gameState.keyTaken[i]) continue;
            setEmissiveUniforms(lightning, scene::keyMatrix(i),
                                scene::lightColors[scene::keyLight]);
            models.key.draw(lightning);
            ++report_.keysDrawn;
        }
    }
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

void Game::drawScreenText(FrameSource& source) {
    const std::shared_ptr<Shader>& font = resources_.programs.font;
    auto draw = [&](const scene::ScreenText& text) {
        font->use();
        font->setUniform("projection", scene::textProjection(window_.width, window_.height));
        const TextPlacement at =
            fitTextToWindow({text.x, text.y, text.scale}, measureText(glyphs, text.text),
                            window_.width, window_.height);
        renderText(font, std::string(text.text), at.x, at.y, at.scale, text.color);
    };
    if (gameState.gameWon) {
        draw(scene::winText(window_.width, window_.height));
        const float now = source.now();
        if (gameState.winTime == 0.0f) {
            gameState.winTime = now;
            recordWinTime();
        }
        const float left = paused_ ? winDelaySeconds - (pausedAt_ - gameState.winTime)
                                   : winDelaySeconds - (now - gameState.winTime);
        for (const scene::OwnedScreenText& line : scene::winFigures(
                 window_.width, window_.height, winSeconds_, bestSeconds_, newBest_, left))
            draw({line.text, line.x, line.y, line.scale, line.color});
        if (!paused_ && winDelayOver(gameState, now)) {
            std::cout << "5 seconds have passed!" << std::endl;
            finished_ = true;
        }
    }
    if (frameTiming.elapsed < scene::hintSeconds)
        draw(scene::hintText(window_.width, window_.height));
}

void Game::drawPanels(float now) {
    if (!notice_.empty() && !noticeStarted_) {
        noticeUntil_ += now;
        noticeStarted_ = true;
    }
    if (!notice_.empty() && now >= noticeUntil_) notice_.clear();
    if (controlsAtStart_ && frameTiming.elapsed >= scene::controlsSeconds) controlsAtStart_ = false;
    const bool controls = !controls_.empty() && (controlsAsked_ || controlsAtStart_);
    if (!paused_ && !controls && notice_.empty()) return;

    hud_.beginFrame();
    if (controls) drawControlsPanel(controls_, window_.width, window_.height);
    if (!notice_.empty()) drawNotice(notice_, window_.width, window_.height);
    if (!paused_) return;
    switch (drawPausePanel(window_.width, window_.height)) {
    case PauseChoice::resume:
        setPaused(false, now);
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
