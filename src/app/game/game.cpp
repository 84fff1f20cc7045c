/*
 * Runs the game around one World: it loads what is drawn, feeds the World its input, and keeps the
 * recorder, the records and the best run's ghost in step with it. start() replaces the
 * constructor's World, which has no collision, by one for play. Each takeInput() then merges the
 * source's record, the panels' clicks and changed settings into one record for the World and the
 * recorder. A chosen maze takes effect at the start of a takeInput(), before the clock is sampled,
 * so a frame never mixes two runs. showWorld() copies the World's camera, state and toggles to
 * globals.
 */
#include "app/game/game.h"

#include "app/game/best_run_ghost.h"
#include "app/game/camera_projection.h"
#include "run/game_rules.h"
#include "run/simulation_hash.h"
#include "app/game/game_globals.h"
#include "app/game/maze_menu.h"
#include "app/game/plan_maze_model.h"
#include "app/game/shown_toggles.h"
#include "run/maze_level.h"
#include "run/maze_records.h"
#include "framework/asset_locator.h"
#include "physics/camera.h"
#include "physics/collision_builder.h"
#include "physics/physics_world.h"
#include "render/image_texture.h"
#include "render/shader_programs.h"
#include "render/text_renderer.h"
#include "framework/translation.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <random>
#include <string>

namespace vantreval {

namespace {

// The level's plan without its collision: a scene with nothing in it and a
// player without a capsule, who stands at the start.
HeadlessLevel levelWithoutCollision(const level::LevelPlan& plan) {
    HeadlessLevel level;
    level.scene = std::make_unique<PhysicsScene>();
    level.player = std::make_unique<PlayerCharacter>(nullptr, glm::dvec3(plan.start));
    return level;
}

} // namespace

// This first World lets the session and the player's position be asked for before start(), without
// the cost of building collision for a level that setLevel may still replace.
Game::Game()
    : world_(std::make_unique<World>(plan_, levelWithoutCollision(*plan_), false,
                                     shownToggles())) {}

void Game::setLevel(std::shared_ptr<const level::LevelPlan> plan, level::MazeChoice maze) {
    if (started_) return; // a run's level is its own from its start
    plan_ = std::move(plan);
    maze_ = maze;
    // The session moves from the old World into the new one, so what was set on it before the
    // start is kept. The new World is complete before the assignment destroys the old.
    world_ = std::make_unique<World>(plan_, levelWithoutCollision(*plan_), false, shownToggles(),
                                     std::move(world_->session()));
}

void Game::setMazesOffered(bool offered) {
    mazesOffered_ = offered;
    overlay_.setPauseMaze(pauseMaze(maze_, mazesOffered_));
}

// Writes down what the simulation depends on, so that a replay can be matched to its level and
// settings. It reads plan_, maze_ and cameraCollision_ as they are now, so those must be set
// before it is called.
RunRecorder Game::newRecorder() const {
    ReplayHeader header;
    header.gameVersion = VANTREVAL_VERSION;
    header.simulationHash = simulationHash(*plan_, findAssetFile);
    header.maze = maze_;
    // Only a generated maze carries a hash of its plan.
    if (maze_.generated()) header.mazeHash = levelPlanHash(*plan_);
    header.movement = movement_;
    header.cameraCollision = cameraCollision_;
    return RunRecorder(std::move(header));
}

HeadlessLevel Game::runLevel() const {
    // A scene of its own with the level's collision and the player's
    // capsule, so the run plays the same as any check of it.
    std::string error;
    std::optional<HeadlessLevel> level =
        buildRunLevel(*plan_, findAssetFile, error, &physicsWorld.debugStream(), true);
    if (!level) {
        std::cout << "The level's collision could not be built: " << error << std::endl;
        // The run goes on without the level's collision: an empty scene with the player's capsule
        // at the start. The scene must be there first, since the controller is created in it.
        level.emplace();
        level->scene = std::make_unique<PhysicsScene>(&physicsWorld.debugStream());
        level->player = std::make_unique<PlayerCharacter>(
            createPlayerController(*level->scene, glm::dvec3(plan_->start)),
            glm::dvec3(plan_->start));
    }
    return std::move(*level);
}

// Needs the new World and window_.projection in place. The whole view is reset first, so nothing
// of an earlier run's last picture stays in it.
void Game::startView() {
    view_ = SceneView{};
    cameraView_ = world_->motion().cameraView();
    view_.viewDirection = world_->motion().viewDirection();
    view_.viewProj = window_.projection * cameraView_;
    view_.playerStart = glm::translate(glm::mat4(1.0f), world_->playerPosition());
    view_.flame = scene::initialFlameMatrix();
}

Game::StartResult Game::start(const GameWindow& window, const RenderQuality& quality) {
    window_ = window;
    // At the default angle the window's own projection is used as it came. The size is tested
    // because a height of zero would divide by zero.
    if (fieldOfView_ != defaultFieldOfView && window.width > 0 && window.height > 0)
        window_.projection = makeCameraProjection(
            static_cast<float>(window.width) / static_cast<float>(window.height), fieldOfView_);
    // The debug listener is looked for once; the run's scene offers itself to it.
    physicsWorld.initialise();
    recorder_ = newRecorder();
    resources_.programs = loadShaderPrograms();
    createTextures(resources_);
    createTorch(resources_);
    loadLevelModels(resources_);
    // Kept as loaded, before the next line dresses the drawn model for this plan; switchMaze
    // starts from this copy each time.
    shippedMaze_ = resources_.models.maze;
    useMazeOfPlan(resources_.models.maze, *plan_);
    createPlayer(resources_);
    resources_.sunLight = DirectionalLight(scene::sunLight.color, scene::sunLight.direction);
    resources_.torchLight = PointLight(scene::torchLight.color, scene::torchLight.position,
                                       scene::torchLight.attenuation);

    // Again the session is carried over, so the records directory and best time set before the
    // start belong to this run.
    world_ = std::make_unique<World>(plan_, runLevel(), cameraCollision_, shownToggles(),
                                     std::move(world_->session()));
    // From here on setLevel does nothing, and setCameraCollision goes through the input record.
    started_ = true;
    showWorld();
    startView();
    overlay_.setPauseMaze(pauseMaze(maze_, mazesOffered_));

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

// Prepares one frame and returns whether the window should close. The order matters: a waiting
// maze is switched to first, then the clock is sampled, because the source reads the clock while
// it fills its record.
bool Game::takeInput(FrameSource& source) {
    if (switchStarted_ && switchFrameDrawn_) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - *switchStarted_;
        std::cout << "The maze's first frame was on the screen " << took.count()
                  << " s after it was chosen." << std::endl;
        switchStarted_.reset();
    }
    // A maze chosen in the last frame plays from this record on.
    takeMazeRequests();
    events_.clear();
    world_->sampleClock(source.now());
    input_ = source.takeInput(world_->session().clock());
    // A replayed record already holds what the panels and the pause made of it.
    const bool replayed = source.replaysRecords();
    // The clicks are asked for in a replay as well, but then go unused.
    const std::vector<GameCommand> clicked = overlay_.takeCommands();
    // takeButtonPressed stands before the replay test, so the press is taken from the overlay even
    // when it makes no event.
    if (overlay_.takeButtonPressed() && !replayed) {
        GameEvent pressed;
        pressed.kind = GameEventKind::buttonPressed;
        pressed.gameSeconds = world_->session().clock().gameSeconds;
        events_.push_back(pressed);
    }
    if (!replayed) {
        // Clicks join the keys before keepPanelKeys and pass the same filter. The settings come
        // after it, so an open panel cannot hold back a change of the camera collision.
        input_.commands.insert(input_.commands.end(), clicked.begin(), clicked.end());
        keepPanelKeys();
        input_.commands.insert(input_.commands.end(), settingCommands_.begin(),
                               settingCommands_.end());
    }
    settingCommands_.clear();
    // The Mazes page and the win screen's key are the game's, not the run's:
    // no recording keeps them.
    std::vector<GameCommand> mazeCommands;
    std::erase_if(input_.commands, [&mazeCommands](GameCommand command) {
        const bool maze =
            command == GameCommand::openMazes || command == GameCommand::playMazeAgain;
        if (maze) mazeCommands.push_back(command);
        return maze;
    });
    effects_ = world_->takeRecord(input_, events_, replayed);
    // The record now holds the clicks, the settings and any pause that was put in, so playing it
    // back needs no panels.
    recorder_.takeRecord(input_);
    // The overlay does get the maze commands back, since it opens the page; the World and the
    // recorder have not seen them.
    std::vector<GameCommand> shown = input_.commands;
    shown.insert(shown.end(), mazeCommands.begin(), mazeCommands.end());
    overlay_.take(shown, input_.walking());
    const bool again = std::find(mazeCommands.begin(), mazeCommands.end(),
                                 GameCommand::playMazeAgain) != mazeCommands.end();
    // Playing again counts only after a win. The switch itself waits for the next takeInput(),
    // while choiceAt_ keeps the moment of the press so that the reported time includes the wait.
    if (again && mazesOffered_ && state().gameWon) {
        pendingMaze_ = maze_;
        choiceAt_ = std::chrono::steady_clock::now();
    }
    overlay_.advance(world_->session().clock(), world_->session().paused());
    showWorld();
    applyRenderEffects(effects_);
    if (effects_.toggleGhost) ghostShown_ = !ghostShown_;
    return effects_.closeWindow;
}

// Works on the commands already in input_, in three passes: an open panel drops the game's keys, a
// pause drops the exposure keys, and a request for a panel during play brings a pause with it.
void Game::keepPanelKeys() {
    std::vector<GameCommand>& commands = input_.commands;
    if (overlay_.optionsOpen() || overlay_.mazesOpen()) {
        // The options panel has the keys: Escape backs out of it instead of
        // quitting, and the game's own keys wait.
        std::erase_if(commands, [](GameCommand command) {
            return command != GameCommand::togglePause && command != GameCommand::focusLost &&
                   command != GameCommand::focusRegained && command != GameCommand::screenshot;
        });
    }
    if (session().paused()) {
        // The arrows move the panels' focus; the exposure waits.
        std::erase_if(commands, [](GameCommand command) {
            return command == GameCommand::exposureUp || command == GameCommand::exposureDown;
        });
    }
    // The options and the Mazes page open over the pause panel: asked for
    // in play, they pause.
    const bool opening =
        std::find(commands.begin(), commands.end(), GameCommand::openOptions) != commands.end() ||
        (mazesOffered_ &&
         std::find(commands.begin(), commands.end(), GameCommand::openMazes) != commands.end());
    // The pause goes in front so that it is met before the panel's command: openOptions in play
    // becomes togglePause, openOptions. With a panel already open, the first pass has removed the
    // request and nothing is added.
    if (opening && !session().paused()) commands.insert(commands.begin(), GameCommand::togglePause);
}

// The root is remembered so that useRecordsOfLevel can find the directory of each later maze.
// maze_ is read at once and setLevel does not move the records, so the level has to be set before
// this.
void Game::keepRecordsUnder(std::filesystem::path data) {
    recordsData_ = std::move(data);
    setRecordsDirectory(mazeRecordsDirectory(*recordsData_, maze_));
}

void Game::setRecordsDirectory(std::filesystem::path directory) {
    // Taken from `directory` before it is moved into the session below.
    replaysDirectory_ = directory / "replays";
    removeStaleReplayFiles(*replaysDirectory_);
    runSession().setRecordsDirectory(std::move(directory), std::cout, recordsMazeKey(maze_));
    // The best run as it is now: a new best written at this run's win
    // races from the next run on.
    bestRun_ = loadBestRunGhost(*replaysDirectory_ / bestReplayName, session().bestTimeAtStart(),
                                std::cout, MazeLevel{maze_, plan_});
}

// Both are cleared first: without a data root the new run has neither the old maze's ghost nor its
// replays directory, and saveBestRun and keepWonRun then write nothing.
void Game::useRecordsOfLevel() {
    bestRun_.reset();
    replaysDirectory_.reset();
    if (recordsData_) setRecordsDirectory(mazeRecordsDirectory(*recordsData_, maze_));
}

bool Game::switchMaze(const level::MazeChoice& maze) {
    // Counts from the press on the win screen if there was one, otherwise from now. The exchange
    // empties choiceAt_, so an old press cannot stretch a later switch's time.
    const auto started =
        std::exchange(choiceAt_, std::nullopt).value_or(std::chrono::steady_clock::now());
    std::optional<MazeLevel> chosen = makeMazeLevel(maze);
    // Nothing has been changed yet, so a choice that fails leaves the present run playing.
    if (!chosen) {
        std::cout << "No maze could be made of " << level::mazeName(maze) << "." << std::endl;
        showNotice(trFill("No maze could be made of {maze}.", {{"maze", shownMazeName(maze)}}),
                   4.0f);
        return false;
    }
    std::cout << "Maze: " << level::mazeName(maze) << "." << std::endl;
    // The plan and the choice come first: the model, the World, the recorder and the records below
    // are all made from them.
    plan_ = std::move(chosen->plan);
    maze_ = chosen->choice;

    // The drawn maze: the plan's walls and floor dressed in the shipped
    // maze's textures. The old meshes go with the old model.
    Model drawn = shippedMaze_;
    useMazeOfPlan(drawn, *plan_);
    resources_.models.maze = std::move(drawn);
    renderer_.staticCastersChanged();

    // A new run: its own scene, clock and records; the old run's scene is
    // released with its World. The picture's switches stay as they are.
    world_.reset();
    // Unlike in start(), no session is handed on, so the clock, the win and the records begin
    // anew.
    world_ = std::make_unique<World>(plan_, runLevel(), cameraCollision_, shownToggles());
    recorder_ = newRecorder();
    // Lets keepWonRun save the new run's win as well.
    runKept_ = false;
    ghost_.reset();
    // After the new World, because the directory and the best time are set on its session.
    useRecordsOfLevel();
    events_.clear();
    showWorld();
    startView();
    overlay_.setPauseMaze(pauseMaze(maze_, mazesOffered_));
    switchStarted_ = started;
    // Cleared so that takeInput reports the time only once a frame of the new maze has been drawn.
    switchFrameDrawn_ = false;
    return true;
}

void Game::takeMazeRequests() {
    const MazesRequest request = overlay_.takeMazesRequest();
    std::vector<level::MazePageRow> rows;
    if (!request.empty()) {
        rows = mazeRows(level::utcDate(std::time(nullptr)), overlay_.mazesState().size, maze_);
        std::random_device device;
        // Two 32-bit draws make one 64-bit seed: 1 in the upper half and 2 in the lower give
        // 0x100000002.
        const std::uint64_t fresh = (std::uint64_t{device()} << 32) ^ device();
        const MazeAnswer answer = answerMazes(request, overlay_.mazesState(), rows, fresh);
        // Written for each request, so the last problem goes away when the new answer has none.
        overlay_.mazesState().problem = answer.problem;
        if (answer.play) pendingMaze_ = answer.play;
    }
    if (overlay_.takeCopyAsked()) {
        if (const std::optional<std::string> seed = copiedSeed(maze_)) {
            clipboard_ = seed;
            showNotice(trFill("Seed {seed} copied.", {{"seed", *seed}}), 3.0f);
        }
    }
    if (pendingMaze_) {
        const level::MazeChoice maze = *pendingMaze_;
        // Emptied before the switch, so a maze that cannot be made is tried once and not again
        // every frame.
        pendingMaze_.reset();
        switchMaze(maze);
    }
}

void Game::showMazesPage() {
    if (!overlay_.mazesOpen()) return;
    MazesPanelState& state = overlay_.mazesState();
    // On opening, the page shows the present maze's size; after that the player's choice of size
    // stands.
    if (overlay_.mazesOpenedNow()) state.size = pageSizeOf(maze_);
    // The rows are made anew on each call while the page is open, so they follow the UTC date past
    // midnight.
    overlay_.setMazesView(
        mazesView(mazeRows(level::utcDate(std::time(nullptr)), state.size, maze_), maze_));
}

// Before the start this is a plain setting, read when the World and the recorder's header are
// made. During a run it becomes a command in the next live record, so the recording holds the
// change at the frame where it took effect.
void Game::setCameraCollision(bool on) {
    if (!started_) {
        cameraCollision_ = on;
        return;
    }
    if (on == cameraCollision_) return;
    cameraCollision_ = on;
    settingCommands_.push_back(on ? GameCommand::cameraCollisionOn
                                  : GameCommand::cameraCollisionOff);
}

// The second half of what takeInput began: call it once the frame has been stepped, so the events,
// time and position belong to the record just taken.
void Game::recordFrame() {
    recorder_.afterFrame(events_, session().clock().gameSeconds, playerPosition(), playerVelocity());
}

bool Game::saveBestRun(double seconds) {
    // Without a replays directory only the time is kept.
    if (!replaysDirectory_) return true;
    // The namespace is spelled out because the plain name would find this member instead of the
    // free function.
    return vantreval::saveBestRun(*replaysDirectory_, recorder_.won(seconds, session().demoPlayed(), session().assisted()),
                                  std::cout);
}

void Game::keepWonRun() {
    const std::optional<GameSession::WinFigures> win = session().win();
    if (!win || runKept_ || !replaysDirectory_) return;
    // May be called every frame: it waits for the win and then saves once. The flag is set before
    // saving, so a failed write is not repeated.
    runKept_ = true;
    saveLastRun(*replaysDirectory_, recorder_.won(win->seconds, session().demoPlayed(), session().assisted()), std::cout);
}

void Game::showNotice(std::string text, float seconds) {
    // Timed on the real clock, not on game time.
    overlay_.showNotice(std::move(text), session().clock().realSeconds, seconds);
}

glm::vec3 Game::playerPosition() const {
    return world_->playerPosition();
}

// To be called whenever the World has changed or been replaced, or code that reads the globals
// still sees the old camera and state.
void Game::showWorld() const {
    showToggles(world_->toggles());
    camera = world_->camera();
    gameState = world_->state();
}

std::optional<GhostPose> Game::ghostPose() const {
    if (!ghostShown_ || session().demoPlayed()) return std::nullopt;
    const double seconds = session().clock().gameSeconds;
    // The best run goes before ghost_, which is used only while there is no bestRun_, for instance
    // after advanceGhost has dropped it.
    if (bestRun_) return bestRun_->track().at(seconds);
    return ghost_ ? ghost_->at(seconds) : std::nullopt;
}

void Game::advanceGhost() {
    // A diverged ghost is dropped at once, so its message appears a single time.
    if (bestRun_ && !bestRun_->advanceTo(session().clock().gameSeconds, std::cout)) bestRun_.reset();
}

glm::vec3 Game::playerVelocity() const {
    return world_->playerVelocity();
}

void Game::resize(int width, int height) {
    if (width <= 0 || height <= 0) return; // minimised: keep everything as it is
    if (width == window_.width && height == window_.height) return;
    window_.width = width;
    window_.height = height;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    window_.projection = makeCameraProjection(aspect, fieldOfView_);
    renderer_.resize(width, height);
    // The view is rebuilt with the new projection by the next frame; after
    // the win it is frozen, so rebuild it here.
    view_.viewProj = window_.projection * cameraView_;
}

void Game::setCaptionsShown(bool on) {
    // A change either way starts the captions afresh, so turning them back on does not bring up
    // old ones; setting the same value keeps those showing.
    if (on != captionsShown_) captions_ = SoundCaptions(plan_->keysToWin);
    captionsShown_ = on;
}

std::vector<std::string> Game::captionsShown() const {
    std::vector<std::string> texts;
    if (!captionsShown_) return texts;
    for (const Caption& caption : captions_.shown(session().clock().realSeconds))
        texts.push_back(caption.text);
    return texts;
}

void Game::setFieldOfView(float degrees) {
    if (degrees == fieldOfView_) return;
    fieldOfView_ = degrees;
    // Before start() there is no window size, so only the angle is kept and start() builds the
    // projection from it.
    if (window_.width <= 0 || window_.height <= 0) return;
    window_.projection = makeCameraProjection(
        static_cast<float>(window_.width) / static_cast<float>(window_.height), degrees);
    view_.viewProj = window_.projection * cameraView_;
}

// start() also calls this when the font fails, before the scene targets are made and the overlay
// is initialised, so each step here has to cope with parts that were never set up.
void Game::release() {
    shippedMaze_ = {};
    renderer_.release();
    releaseResources(resources_);
    overlay_.shutdown();
}

} // namespace vantreval
