#pragma once
// The running level: its resources created in one fixed order at start-up,
// the frame's work in numbered steps, and the release in a fixed order at the
// end. The jobs live apart: the session keeps the clock, the pause and the
// win; the overlay the HUD and the panels; the renderer the targets and the
// passes. The Game holds the moving scene and runs the steps.
#include "app/game/best_run_ghost.h"
#include "app/game/camera_projection.h"
#include "app/game/frame_profiler.h"
#include "app/game/frame_source.h"
#include "app/game/frame_timing.h"
#include "run/game_events.h"
#include "app/game/game_overlay.h"
#include "app/game/game_resources.h"
#include "run/game_session.h"
#include "app/game/ghost_track.h"
#include "run/level_motion.h"
#include "app/game/run_recorder.h"
#include "app/game/scene_renderer.h"
#include "app/game/sound_captions.h"
#include "run/world.h"
#include "level/level_plan.h"
#include "level/maze_choice.h"
#include "render/render_quality.h"

#include <glm/glm.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct GLFWwindow;

namespace vantreval {

struct GameWindow {
    GLFWwindow* window = nullptr;
    int width = 0;
    int height = 0;
    glm::mat4 projection{1.0f}; // the camera's; follows the window's size
    int displayRefreshRate = 0; // of the monitor the window opened on; 0 unknown
};

// What the last frame drew of the objects that come and go.
struct FrameReport {
    bool bridgeDrawn = false;
    int keysDrawn = 0;
    int meshesCulled = 0;    // skipped as outside the view or the light's box
    int hiddenByWalls = 0;   // of those, maze pieces in the view that its walls hide
    int statueDetail = 0;    // the statue's level of detail, 0 the finest
    glm::mat4 diamond{1.0f}; // the diamond's turn as drawn
    double hudSeconds = 0.0; // the HUD's elapsed time as shown
    std::string notice;      // the notice's line as shown, "" for none
    std::string playing;     // "Demo" or "Replay" at the top, "" for the player's own game
};

class Game {
public:
    enum class StartResult { started, fontFailed };

    // Before the start, a run on the level without its collision: its
    // session reads the records and takes records (tests drive it so); the
    // start replaces it with the level's run, which keeps the session.
    Game();

    // Creates everything the level needs. A missing asset or a broken shader
    // stops the program where it is found; a font that is not a font returns
    // fontFailed after releasing what was created.
    StartResult start(const GameWindow& window, const RenderQuality& quality);

    // Reads the clock once and takes the coming frame's input record from
    // `source`, with the commands the panels gave; the state the player
    // controls changes here and nowhere else. Returns whether the record asks
    // to close the window, for the caller to do.
    bool takeInput(FrameSource& source);

    // One frame between the main loop's clear and its buffer swap, with the
    // input last taken.
    void frame();

    // Nothing was drawn since the source read `now` (a minimised window): that
    // time is no frame's duration and no game time.
    void skipTime(double now) { runSession().skipTime(now); }

    // The window's framebuffer has this size now: targets, viewport and the
    // camera's aspect follow it. A size without pixels (minimised) is ignored.
    void resize(int width, int height);

    // The win delay has run out: the loop should end.
    bool finished() const { return session().finished(); }

    // Releases the level's objects in the game's order, then the HUD.
    void release();

    // Paused by the player or by a lost focus: nothing in the level moves and
    // game time stands; the pause panel shows.
    bool paused() const { return session().paused(); }
    // What the last record asked of the world outside the game (full screen, screenshot).
    const InputEffects& lastEffects() const { return effects_; }
    // What happened since the last record was taken, in order.
    const GameEvents& events() const { return events_; }
    const GameClock& clock() const { return session().clock(); }
    const GameSession& session() const { return world_->session(); }
    // The player's run.
    const World& world() const { return *world_; }
    // Its physics scene, for tests that probe the level.
    PhysicsScene& runScene() { return world_->scene(); }

    // One line shown on screen for `seconds` of real time.
    void showNotice(std::string text, float seconds);
    // The controls as the player's devices name them, for the controls panel,
    // which shows at the start until the player first moves or 8 seconds
    // pass, and whenever asked for.
    void setControls(std::vector<ControlLine> lines) { overlay_.setControls(std::move(lines)); }
    // A recorded run plays: the screen says so. The demo's frames say so by themselves.
    void setReplayPlaying(bool playing) { replayPlaying_ = playing; }
    void setPauseKeys(PauseKeys keys) { overlay_.setPauseKeys(std::move(keys)); }
    // The options panel (see GameOverlay).
    void setOptionsView(const OptionsView* view) { overlay_.setOptionsView(view); }
    OptionsRequest takeOptionsRequest() { return overlay_.takeOptionsRequest(); }
    void setPadNavigation(std::function<PadNavigation()> reading) {
        overlay_.setPadNavigation(std::move(reading));
    }
    // The HUD, the panels and the screen text are drawn this much larger.
    void setInterfaceScale(float scale) {
        interfaceScale_ = scale;
        overlay_.setInterfaceScale(scale);
    }
    // A softer bloom and dimmer lava and diamond, for players sensitive to
    // bright light (off unless the player's settings ask for it).
    void setReduceGlare(bool on) {
        renderer_.setGlare(on ? scene::reducedGlare : scene::shippedGlare);
    }
    // Opaque backings behind the HUD, the panels and the captions, white
    // text; the larger text comes with the interface scale the caller sets.
    void setHighContrastHud(bool on) {
        overlay_.setHighContrast(on);
        renderer_.setCaptionBackingOpacity(on ? 1.0f : 0.7f);
    }
    // Captions for the sounds (off unless the player's settings ask for
    // them), at the bottom of the window; switched on, the next sounds show.
    void setCaptionsShown(bool on);
    // The captions showing now (in the player's language), oldest first.
    std::vector<std::string> captionsShown() const;
    // The camera's vertical field of view in degrees (60 unless the player
    // chooses another); the projection follows at once. A view only: the
    // walk and the camera's collision are the same at every angle.
    void setFieldOfView(float degrees);
    float fieldOfView() const { return fieldOfView_; }
    // Where the best time of the maze being played is kept (see
    // mazeRecordsDirectory), and won runs in its replays/ folder (where a
    // quit's or crash's temporary file goes now); none: neither is kept.
    void setRecordsDirectory(std::filesystem::path directory);
    // Every maze's records under `data` (see mazeRecordsDirectory): the
    // maze's now, and a maze switched to in play finds its own there.
    void keepRecordsUnder(std::filesystem::path data);
    // Keeps the camera out of the walls (off unless the player's settings ask for it).
    // The best run's ghost (loaded with the records directory, or given
    // here) races the player unless switched off; F7 switches it in play.
    void setGhostShown(bool on) { ghostShown_ = on; }
    void setGhost(std::optional<GhostTrack> track) { ghost_ = std::move(track); }
    // Where the ghost stands this frame; nothing when it is not drawn (none,
    // switched off, or the demo playing).
    std::optional<GhostPose> ghostPose() const;
    // The best run simulated up to this frame's game time (a frame's update).
    void advanceGhost();
    // Before the start it is the run's setting (the recording's header
    // notes it); switched in play it goes into the next record.
    void setCameraCollision(bool on);
    // The player's turn settings, noted in the run's recording (the records
    // carry the turn after them).
    void setMovementSettings(const ReplayMovementSettings& settings) { movement_ = settings; }
    // The frame-rate figure averages this many frames.
    void setFrameRateHistory(std::size_t frames) { frameRate_.historyLength = frames; }
    // Times the frame's passes and steps from now on; null stops it.
    void setProfiler(FrameProfiler* profiler) { scopes_.attach(profiler); }
    // Skipping meshes outside the view (on by default) changes no pixel;
    // off draws everything, to compare.
    void setCulling(bool on) { renderer_.setCulling(on); }
    // Coarser meshes where the view cannot tell (on by default); off draws
    // the finest, to compare.
    void setLevelOfDetail(bool on) { renderer_.setLevelOfDetail(on); }
    // The maze's shadow kept from frame to frame (on by default); off draws
    // every caster each frame, to compare. The shadow is the same either way.
    void setStaticShadow(bool on) { renderer_.setStaticShadow(on); }

    // The level being played: the shipped maze unless another is given
    // before the start (its maze is drawn and built from its plan). `maze`
    // names it: the records, the ghost and the run's recording are its own.
    void setLevel(std::shared_ptr<const level::LevelPlan> plan,
                  level::MazeChoice maze = level::originalMaze());
    const level::MazeChoice& maze() const { return maze_; }
    // The Mazes page (from the pause panel, and its key) and the win
    // screen's keys; not while a recorded run or the demo plays.
    void setMazesOffered(bool offered);
    // `maze` from its start in place of the level playing, in the running
    // game: a new run, the maze's drawn walls and floor and its collision,
    // the old ones released; the records follow the maze. False (after a
    // notice) when no maze could be made of it. Needs the context current.
    bool switchMaze(const level::MazeChoice& maze);
    // The seed the player asked to copy, once, for the window's clipboard.
    std::optional<std::string> takeClipboardText() { return std::exchange(clipboard_, {}); }
    const level::LevelPlan& plan() const { return *plan_; }
    bool playsShippedLevel() const { return *plan_ == level::shippedLevel(); }
    const GameState& state() const { return world_->state(); }

    // For tests and tools that watch a run.
    const GameResources& resources() const { return resources_; }
    const RenderTargets& targets() const { return renderer_.targets(); }
    glm::vec3 playerPosition() const;
    glm::vec3 playerVelocity() const;
    const glm::mat4& viewProj() const { return view_.viewProj; }
    // The camera's view matrix of the last frame (where the ears are).
    const glm::mat4& cameraView() const { return cameraView_; }
    const FrameReport& lastFrame() const { return report_; }
    const GameWindow& window() const { return window_; }
    using ScaleFigures = SceneRenderer::ScaleFigures;
    // The scene's scale in the last frame and on average so far.
    ScaleFigures renderScaleFigures() const { return renderer_.scaleFigures(); }

private:
    bool replayPlaying_ = false;
    // What the panels keep from the record's commands, and the pause that
    // opening the options in play makes.
    void keepPanelKeys();
    void movePlayerAndCamera();
    // The shown animator's pose from its last update, then one more update.
    std::vector<glm::mat4> takePoseAndAdvance(float deltaTime);
    // The same for the ghost, on its own animators.
    std::vector<glm::mat4> takeGhostPoseAndAdvance(bool walking, float deltaTime);
    GameSession& runSession() { return world_->session(); }
    // The run's recorder, with the level's fingerprint and the run's settings.
    RunRecorder newRecorder() const;
    // The level's collision and the player's capsule for a new run.
    HeadlessLevel runLevel() const;
    // The camera, the view and the flame as they are at a run's start.
    void startView();
    // The records of the level playing: the original maze's directory, or none.
    void useRecordsOfLevel();
    // What the Mazes page and the win screen asked for in the last frame.
    void takeMazeRequests();
    // The Mazes page's view, while it is open.
    void showMazesPage();
    // The window, the HUD and the tools see the player's run through the
    // shown globals: the toggles, the camera and the game's state.
    void showWorld() const;
    // The torch boxes and the point light follow the player's new position.
    void updateTorch();
    void faceThePlayer();
    std::vector<scene::OwnedScreenText> screenText() const;
    // The frame into the run's recording.
    void recordFrame();
    // At a new best, before its time is kept: the run as best.replay; false
    // when it could not be written.
    bool saveBestRun(double seconds);
    // Once won: the run as last.replay.
    void keepWonRun();

    GameWindow window_;
    std::shared_ptr<const level::LevelPlan> plan_ = level::shippedLevelShared();
    level::MazeChoice maze_ = level::originalMaze();
    bool mazesOffered_ = true;
    std::optional<level::MazeChoice> pendingMaze_; // chosen, played from the next record on
    // When the player chose the maze being switched to, until its first
    // frame is on the screen; and whether that frame was drawn.
    std::optional<std::chrono::steady_clock::time_point> choiceAt_, switchStarted_;
    bool switchFrameDrawn_ = false;
    std::optional<std::string> clipboard_;
    std::optional<std::filesystem::path> recordsData_; // where every maze's records folder is
    Model shippedMaze_; // as loaded: its textures dress every maze's walls and floor
    GameResources resources_;
    SceneRenderer renderer_;
    std::unique_ptr<World> world_;
    bool started_ = false;
    GameOverlay overlay_;
    FrameTiming frameRate_;
    FrameScopes scopes_;

    glm::mat4 cameraView_{1.0f};
    SceneView view_;
    InputRecord input_;
    InputEffects effects_;
    GameEvents events_;
    bool cameraCollision_ = false;
    ReplayMovementSettings movement_;
    std::vector<GameCommand> settingCommands_; // for the next record
    std::unique_ptr<BestRunGhost> bestRun_;    // simulated as the race goes
    std::optional<GhostTrack> ghost_;          // a track given whole (tests, the benchmark)
    bool ghostShown_ = true;
    float interfaceScale_ = 1.0f;
    float fieldOfView_ = defaultFieldOfView;
    bool captionsShown_ = false;
    SoundCaptions captions_;
    FrameReport report_;
    RunRecorder recorder_;
    std::optional<std::filesystem::path> replaysDirectory_;
    bool runKept_ = false;
};

} // namespace vantreval
