// One frame of the level in thirteen steps, in a fixed order. Updates of the
// scene have lines of their own; the renderer and the overlay only draw.
#include "app/game/game.h"
#include "app/game/game_sound.h"
#include "run/game_rules.h"
#include "physics/camera.h"
#include "render/raster_state.h"
#include "render/render_passes.h"
#include "framework/translation.h"

#include <iostream>

namespace vantreval {

void Game::frame() {
    World& world = *world_;
    const GameState& state = world.state();
    const RunToggles& toggles = world.toggles();
    const GameClock& clock = world.session().clock();
    const float deltaTime = input_.deltaTime;
    renderer_.adaptScale();
    view_.lightSpace = lightSpaceMatrix();

    // 1. Shadow pass: the torch boxes (where the last frame's step 8 put
    //    them), the player (facing the last frame's view) and the maze.
    faceThePlayer();
    scopes_.pass(GpuPass::shadow);
    renderer_.drawShadowCasters(resources_, view_);

    // 2. The HDR target, cleared.
    scopes_.pass(GpuPass::scene);
    renderer_.beginScene();

    // 3. The HUD's widgets for this frame, with the game's time; rendered in step 12.
    if (toggles.showHud)
        overlay_.buildHud({state.keysCollected, toggles.health, resources_.portraitPicture,
                           resources_.keyPicture, static_cast<float>(frameRate_.fps),
                           clock.gameSeconds},
                          window_.width, window_.height);
    report_.hudSeconds = overlay_.hudSeconds();

    // 4. Unless won or paused: the player moves (with its footsteps, jumps,
    //    landings and falls), the camera follows, the player faces the new view.
    if (world.moves()) {
        scopes_.step(CpuStep::playerAndController, [this] { movePlayerAndCamera(); });
        faceThePlayer();
    }

    // 5. Scene pass part one. The player wears the pose its animator's last
    //    update computed; only the animator shown advances.
    view_.won = state.gameWon;
    view_.bridgeShown = bridgeVisible(state);
    view_.playerPosition = playerPosition();
    view_.cameraPosition = world.camera().position;
    view_.layout = &world.plan().layout;
    const std::vector<glm::mat4> pose = takePoseAndAdvance(deltaTime);
    renderer_.drawScenePartOne(resources_, view_, pose);

    // 6. The rules: keys, bridge, goal.
    scopes_.step(CpuStep::rules, [this, &world] { world.applyRules(events_); });
    // The goal without its keys says how many are missing.
    for (const GameEvent& event : events_)
        if (event.kind == GameEventKind::goalWithoutKeys)
            showNotice(scene::goalNeedsKeys(event.keysCounted, state.keysToWin), 4.0f);

    // 7. The physics step by the frame's time step.
    scopes_.step(CpuStep::physicsStep, [&world, deltaTime] { world.stepPhysics(deltaTime); });

    // 8. Scene pass part two. The flame is drawn where the last frame left it;
    //    then the torch and its light follow the player and the diamond turns.
    renderer_.drawLavaAndFlame(resources_, view_);
    updateTorch();
    if (!paused()) view_.diamond = scene::turnDiamond(view_.diamond);
    view_.keysShown.clear();
    for (std::size_t i = 0; i < state.keyTaken.size(); ++i)
        if (keyVisible(state, i)) view_.keysShown.push_back(world.plan().keys[i].position);
    renderer_.drawDiamondAndKeys(resources_, view_);
    // The best run's ghost, seen through: last, so what lies behind it shows.
    // Its run is simulated up to this frame first; its shown animator
    // advances by the game step, as the player's does.
    advanceGhost();
    if (const std::optional<GhostPose> ghost = ghostPose()) {
        const std::vector<glm::mat4> ghostBones =
            takeGhostPoseAndAdvance(ghost->walking, deltaTime);
        renderer_.drawGhost(resources_, view_, characterModelMatrix(ghost->position, ghost->facing),
                            ghostBones);
    }
    report_.diamond = view_.diamond;
    report_.bridgeDrawn = view_.bridgeShown;
    report_.keysDrawn = visibleKeyCount(state);

    // 9. What happened this frame takes effect: the run's recording, the
    //    win's time, the best run and the records (in that order, so they
    //    agree), the last run and, on game time, the end of the win delay.
    //    Then the screen text, into the scene; over a scene scaled up to the
    //    window it waits for step 10.
    recordFrame();
    world.afterUpdate(events_, std::cout,
                      [this](double seconds) { return saveBestRun(seconds); });
    keepWonRun();
    showWorld();
    if (captionsShown_)
        captions_.hear(events_, listenerFromView(cameraView_), playerPosition(), clock.realSeconds);
    const std::vector<scene::OwnedScreenText> text = screenText();
    const bool textLater = renderer_.textAfterComposite();
    if (!textLater)
        renderer_.drawScreenText(resources_, text, window_.width, window_.height, false);

    // 10. Bloom and the composite into the default framebuffer; text over a
    //     scaled scene goes onto the finished picture at the window's size.
    scopes_.pass(GpuPass::bloom);
    renderer_.runBloom(resources_);
    scopes_.pass(GpuPass::composite);
    renderer_.composite(resources_);
    if (textLater) {
        const DepthTestOff overThePicture;
        renderer_.drawScreenText(resources_, text, window_.width, window_.height, true);
    }
    scopes_.endPass();
    report_.notice = overlay_.notice();
    report_.meshesCulled = renderer_.meshesCulled();
    report_.hiddenByWalls = renderer_.hiddenByWalls();
    report_.statueDetail = renderer_.statueDetail();

    // 11. The frame-rate figure, from the last frame's real duration.
    frameRate_.update(clock.realDelta);

    // 12. The HUD and the panels (controls, notice, pause) over the picture.
    //     A split just taken shows above the time, but not over the win
    //     screen, which lists them all. Without a HUD or a panel this frame
    //     the overlay draws nothing.
    overlay_.showSplit(toggles.showHud && !world.state().gameWon
                           ? world.session().splits().shown(clock.gameSeconds)
                           : std::nullopt);
    report_.playing = replayPlaying_ ? tr("Replay") : input_.demo ? tr("Demo") : "";
    overlay_.setPlayingLabel(report_.playing);
    showMazesPage();
    overlay_.buildPanels(paused(), window_.width, window_.height);
    if (overlay_.mazesRequested()) choiceAt_ = std::chrono::steady_clock::now();
    scopes_.pass(GpuPass::hud);
    overlay_.render();
    // The sounds' captions over everything, the panels too (the start's
    // controls list), but not over a pause: the game is not heard then.
    if (!paused()) {
        std::vector<scene::OwnedScreenText> captions =
            scene::captionLines(captionsShown(), window_.width, window_.height, interfaceScale_);
        for (scene::OwnedScreenText& line : captions)
            line.scale *= interfaceScale_;
        if (!captions.empty()) {
            const DepthTestOff overThePicture;
            renderer_.drawScreenText(resources_, captions, window_.width, window_.height, false);
        }
    }

    // 13. The sky once more, into the default framebuffer.
    scopes_.pass(GpuPass::sky);
    renderer_.drawSkyOnTop(resources_, view_);
    scopes_.endPass();
    if (switchStarted_) switchFrameDrawn_ = true;
}

std::vector<scene::OwnedScreenText> Game::screenText() const {
    std::vector<scene::OwnedScreenText> lines;
    auto add = [&lines](const scene::ScreenText& t) {
        lines.push_back({std::string(t.text), t.x, t.y, t.scale, t.color});
    };
    if (world_->state().gameWon) {
        add(scene::winText(window_.width, window_.height));
        if (const auto win = session().win()) {
            for (scene::OwnedScreenText& line :
                 scene::winFigures(window_.width, window_.height, static_cast<float>(win->seconds),
                                   win->best, win->newBest, static_cast<float>(win->delayLeft),
                                   win->demoPlayed ? tr("the demo's run")
                                   : win->assisted ? tr("assisted")
                                                   : ""))
                lines.push_back(std::move(line));
            // The keys that play on, where both are bound.
            const PauseKeys& keys = overlay_.pauseKeys();
            if (mazesOffered_ && !keys.again.empty() && !keys.mazes.empty())
                lines.push_back(scene::winChoicesLine(
                    window_.width, window_.height,
                    trFill("{again}: this maze again   {mazes}: another maze",
                           {{"again", keys.again}, {"mazes", keys.mazes}})));
            for (scene::OwnedScreenText& line :
                 scene::winSplitLines(window_.width, window_.height, session().splits().wonLines()))
                lines.push_back(std::move(line));
        }
        // Larger with the interface, and kept off the HUD's windows.
        lines = scene::layOutWinScreen(
            std::move(lines), window_.width, window_.height, interfaceScale_,
            world_->toggles().showHud ? overlay_.hudBoxes(window_.height) : std::vector<TextBox>{});
    }
    if (hintShown(session().clock())) {
        add(scene::hintText(window_.width, window_.height));
        // Larger with the interface; the renderer keeps it inside the window.
        lines.back().scale *= interfaceScale_;
    }
    return lines;
}

std::vector<glm::mat4> Game::takePoseAndAdvance(float deltaTime) {
    Animator& animator =
        world_->toggles().isWalking && !world_->toggles().isIdle ? *resources_.models.walkAnimator
                                                                 : *resources_.models.idleAnimator;
    std::vector<glm::mat4> pose = animator.finalBoneMatrices();
    scopes_.step(CpuStep::animator, [&animator, deltaTime] { animator.update(deltaTime); });
    return pose;
}

std::vector<glm::mat4> Game::takeGhostPoseAndAdvance(bool walking, float deltaTime) {
    LevelModels& m = resources_.models;
    Animator& animator = walking ? *m.ghostWalkAnimator : *m.ghostIdleAnimator;
    std::vector<glm::mat4> pose = animator.finalBoneMatrices();
    scopes_.step(CpuStep::animator, [&animator, deltaTime] { animator.update(deltaTime); });
    return pose;
}

void Game::movePlayerAndCamera() {
    world_->move(input_, events_);
    cameraView_ = world_->motion().cameraView();
    view_.viewDirection = world_->motion().viewDirection();
    view_.viewProj = window_.projection * cameraView_;
}

void Game::faceThePlayer() {
    if (!world_->state().gameWon)
        resources_.player->face(world_->player().actorPosition(), view_.viewDirection);
}

void Game::updateTorch() {
    const glm::vec3 p = playerPosition();
    const scene::TorchMatrices torch = scene::torchMatrices(p);
    view_.flame = torch.flame;
    resources_.torch.handleBox->setModelMatrix(torch.handle);
    resources_.torch.flameShadowBox->setModelMatrix(torch.flameShadow);
    resources_.torch.handleShadowBox->setModelMatrix(torch.handleShadow);
    // The carried torch is the point light.
    resources_.torchLight.position = scene::flamePoint(p);
}

} // namespace vantreval
