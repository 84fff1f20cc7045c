#include "app/game/game.h"

#include "app/game/best_run_ghost.h"
#include "app/game/camera_projection.h"
#include "app/game/game_rules.h"
#include "app/game/run_state.h"
#include "app/game/simulation_hash.h"
#include "framework/asset_locator.h"
#include "physics/camera.h"
#include "physics/physics_world.h"
#include "render/image_texture.h"
#include "render/shader_programs.h"
#include "render/text_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iostream>
#include <string>

namespace vantreval {

Game::StartResult Game::start(const GameWindow& window, const RenderQuality& quality) {
    window_ = window;
    resetRunState();
    // The last run's actors and capsule would still be met: a run plays
    // the same only in a world of its own.
    physicsWorld.startFresh();
    ReplayHeader header;
    header.gameVersion = VANTREVAL_VERSION;
    header.simulationHash = simulationHash(level::shippedLevel(), findAssetFile);
    header.movement = movement_;
    header.cameraCollision = cameraCollision_;
    recorder_ = RunRecorder(std::move(header));
    resources_.programs = loadShaderPrograms();
    createTextures(resources_);
    createTorch(resources_);
    loadLevelModels(resources_);
    createPlayer(resources_);
    resources_.sunLight = DirectionalLight(scene::sunLight.color, scene::sunLight.direction);
    resources_.torchLight = PointLight(scene::torchLight.color, scene::torchLight.position,
                                       scene::torchLight.attenuation);

    view_ = SceneView{};
    PlayerCharacter& player = *resources_.player;
    motion_.start(player, physicsWorld.scene(), cameraCollision_);
    cameraView_ = motion_.cameraView();
    view_.viewDirection = motion_.viewDirection();
    view_.playerStart = glm::translate(glm::mat4(1.0f), player.position());
    view_.flame = scene::initialFlameMatrix();

    renderer_.setProfiler(&scopes_);
    renderer_.setDisplayRefreshRate(window.displayRefreshRate);
    renderer_.createShadowTarget(quality, window.width, window.height);

    if (!loadFont()) {
        release();
        return StartResult::fontFailed;
    }

    renderer_.createSceneTargets(window.width, window.height);
    assignSamplers(resources_.programs);
    overlay_.initialise(window.window);
    resources_.portraitPicture =
        loadTexture(findTextureFile(std::string(scene::portraitPicturePath)));
    resources_.keyPicture = loadTexture(findTextureFile(std::string(scene::keyPicturePath)));
    return StartResult::started;
}

bool Game::takeInput(FrameSource& source) {
    events_.clear();
    session_.sampleClock(source.now());
    input_ = source.takeInput(session_.clock());
    // A replayed record already holds what the panels and the pause made of it.
    const bool replayed = source.replaysRecords();
    const std::vector<GameCommand> clicked = overlay_.takeCommands();
    if (overlay_.takeButtonPressed() && !replayed) {
        GameEvent pressed;
        pressed.kind = GameEventKind::buttonPressed;
        pressed.gameSeconds = session_.clock().gameSeconds;
        events_.push_back(pressed);
    }
    if (!replayed) {
        input_.commands.insert(input_.commands.end(), clicked.begin(), clicked.end());
        keepPanelKeys();
        input_.commands.insert(input_.commands.end(), settingCommands_.begin(),
                               settingCommands_.end());
    }
    settingCommands_.clear();
    session_.take(input_, events_, replayed);
    recorder_.takeRecord(input_);
    overlay_.take(input_.commands, input_.walking());
    overlay_.advance(session_.clock(), session_.paused());
    effects_ = applyInputRecord(input_);
    motion_.take(input_);
    applyRenderEffects(effects_);
    if (effects_.toggleGhost) ghostShown_ = !ghostShown_;
    return effects_.closeWindow;
}

void Game::keepPanelKeys() {
    std::vector<GameCommand>& commands = input_.commands;
    if (overlay_.optionsOpen()) {
        // The options panel has the keys: Escape backs out of it instead of
        // quitting, and the game's own keys wait.
        std::erase_if(commands, [](GameCommand command) {
            return command != GameCommand::togglePause && command != GameCommand::focusLost &&
                   command != GameCommand::focusRegained && command != GameCommand::screenshot;
        });
    }
    if (session_.paused()) {
        // The arrows move the panels' focus; the exposure waits.
        std::erase_if(commands, [](GameCommand command) {
            return command == GameCommand::exposureUp || command == GameCommand::exposureDown;
        });
    }
    // The options open over the pause panel: asked for in play, they pause.
    const bool opening =
        std::find(commands.begin(), commands.end(), GameCommand::openOptions) != commands.end();
    if (opening && !session_.paused()) commands.insert(commands.begin(), GameCommand::togglePause);
}

void Game::setRecordsDirectory(std::filesystem::path directory) {
    replaysDirectory_ = directory / "replays";
    removeStaleReplayFiles(*replaysDirectory_);
    session_.setRecordsDirectory(std::move(directory));
    // The best run as it is now: a new best written at this run's win
    // races from the next run on.
    bestRun_ = loadBestRunGhost(*replaysDirectory_ / bestReplayName, session_.bestTimeAtStart(),
                                std::cout);
}

void Game::setCameraCollision(bool on) {
    if (!resources_.player) {
        cameraCollision_ = on;
        return;
    }
    if (on == cameraCollision_) return;
    cameraCollision_ = on;
    settingCommands_.push_back(on ? GameCommand::cameraCollisionOn
                                  : GameCommand::cameraCollisionOff);
}

void Game::recordFrame() {
    recorder_.afterFrame(events_, session_.clock().gameSeconds, playerPosition(), playerVelocity());
}

bool Game::saveBestRun(double seconds) {
    // Without a replays directory only the time is kept.
    if (!replaysDirectory_) return true;
    return vantreval::saveBestRun(*replaysDirectory_, recorder_.won(seconds, session_.demoPlayed(), session_.assisted()),
                                  std::cout);
}

void Game::keepWonRun() {
    const std::optional<GameSession::WinFigures> win = session_.win();
    if (!win || runKept_ || !replaysDirectory_) return;
    runKept_ = true;
    saveLastRun(*replaysDirectory_, recorder_.won(win->seconds, session_.demoPlayed(), session_.assisted()), std::cout);
}

void Game::showNotice(std::string text, float seconds) {
    overlay_.showNotice(std::move(text), session_.clock().realSeconds, seconds);
}

glm::vec3 Game::playerPosition() const {
    return resources_.player ? resources_.player->position() : glm::vec3(player::startPosition);
}

std::optional<GhostPose> Game::ghostPose() const {
    if (!ghostShown_ || session_.demoPlayed()) return std::nullopt;
    const double seconds = session_.clock().gameSeconds;
    if (bestRun_) return bestRun_->track().at(seconds);
    return ghost_ ? ghost_->at(seconds) : std::nullopt;
}

void Game::advanceGhost() {
    if (bestRun_ && !bestRun_->advanceTo(session_.clock().gameSeconds, std::cout)) bestRun_.reset();
}

glm::vec3 Game::playerVelocity() const {
    return resources_.player ? resources_.player->velocity : glm::vec3(0.0f);
}

void Game::resize(int width, int height) {
    if (width <= 0 || height <= 0) return; // minimised: keep everything as it is
    if (width == window_.width && height == window_.height) return;
    window_.width = width;
    window_.height = height;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    window_.projection = makeCameraProjection(aspect);
    renderer_.resize(width, height);
    // The view is rebuilt with the new projection by the next frame; after
    // the win it is frozen, so rebuild it here.
    view_.viewProj = window_.projection * cameraView_;
}

void Game::release() {
    renderer_.release();
    releaseResources(resources_);
    overlay_.shutdown();
}

} // namespace vantreval
