#pragma once
// The running level: its resources, render targets and HUD, created in one
// fixed order at start-up, the frame's work with the game's rules, and the
// release in a fixed order at the end.
#include "app/game/frame_profiler.h"
#include "app/game/frame_source.h"
#include "app/game/game_resources.h"
#include "app/options/options_panel_state.h"
#include "hud/hud.h"
#include "hud/overlay_panels.h"
#include "physics/camera_obstruction.h"
#include "render/render_passes.h"
#include "render/render_quality.h"
#include "render/render_scale_control.h"
#include "render/render_targets.h"
#include "render/shader.h"
#include "render/view_frustum.h"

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
    glm::mat4 diamond{1.0f}; // the diamond's turn as drawn
    double hudSeconds = 0.0; // the HUD's elapsed time as shown
};

class Game {
public:
    enum class StartResult { started, fontFailed };

    // Creates everything the level needs. A missing asset or a broken shader
    // stops the program where it is found; a font that is not a font returns
    // fontFailed after releasing what was created.
    StartResult start(const GameWindow& window, const RenderQuality& quality, FrameSource& source);

    // Takes the coming frame's input record from `source` and applies it:
    // the state the player controls changes here and nowhere else. Returns
    // whether the record asks to close the window, for the caller to do.
    bool takeInput(FrameSource& source);

    // One frame between the main loop's clear and its buffer swap, with the
    // input last taken; `source` gives the clock.
    void frame(FrameSource& source);

    // The window's framebuffer has this size now: targets, viewport and the
    // camera's aspect follow it. A size without pixels (minimised) is ignored.
    void resize(int width, int height);

    // The win delay has run out: the loop should end.
    bool finished() const { return finished_; }

    // Releases the level's objects in the game's order, then the HUD.
    void release();

    // Paused by the player or by a lost focus: nothing in the level moves and
    // no clock of the game runs; the pause panel shows.
    bool paused() const { return paused_; }
    // What the last record asked of the window (full screen, screenshot).
    const InputEffects& lastEffects() const { return effects_; }

    // One line shown on screen for `seconds` of real time.
    void showNotice(std::string text, float seconds);
    // The controls as the player's devices name them, for the controls panel,
    // which shows at the start until the player first moves or 8 seconds
    // pass, and whenever asked for.
    void setControls(std::vector<ControlLine> lines) { controls_ = std::move(lines); }
    // Where the best time is kept; none: it is not kept.
    void setRecordsDirectory(std::filesystem::path directory) {
        recordsDirectory_ = std::move(directory);
    }

    // The options panel, opened from the pause panel or its key, is drawn
    // from `view` (kept by the caller; none: the panel cannot open). What the
    // player asks of it is taken once per frame by the caller, which saves
    // and applies it.
    void setOptionsView(const OptionsView* view) { optionsView_ = view; }
    // The pad's state for the panels' navigation.
    void setPadNavigation(std::function<PadNavigation()> reading) {
        hud_.setPadNavigation(std::move(reading));
    }
    OptionsRequest takeOptionsRequest() { return std::exchange(optionsRequest_, {}); }
    bool optionsOpen() const { return optionsOpen_; }

    // Keeps the camera out of the walls (off unless the player's settings ask for it).
    void setCameraCollision(bool on) { cameraCollision_ = on; }

    // Times the frame's passes and steps from now on; null stops it.
    void setProfiler(FrameProfiler* profiler) { scopes_.attach(profiler); }

    // Skipping meshes outside the view (on by default) changes no pixel;
    // off draws everything, to compare.
    void setCulling(bool on) { culling_ = on; }

    // For tests and tools that watch a run.
    const GameResources& resources() const { return resources_; }
    const RenderTargets& targets() const { return targets_; }
    glm::vec3 playerPosition() const;
    const glm::mat4& viewProj() const { return viewProj_; }
    const FrameReport& lastFrame() const { return report_; }
    const GameWindow& window() const { return window_; }
    // The scene's scale in the last frame and on average so far.
    struct ScaleFigures {
        float last = 1.0f;
        float average = 1.0f;
    };
    ScaleFigures renderScaleFigures() const;

private:
    void drawShadowCasters(const glm::mat4& lightSpace);
    void buildHud();
    void movePlayerAndCamera();
    LitFrame litFrame(const glm::mat4& lightSpace) const;
    // The shown animator's pose from its last update, then one more update.
    std::vector<glm::mat4> takePoseAndAdvance(float deltaTime);
    void drawScenePartOne(const LitFrame& lit, const std::vector<glm::mat4>& pose,
                          bool bridgeShown);
    void drawPlayer(const LitFrame& lit, const std::vector<glm::mat4>& pose);
    void drawLevel(const LitFrame& lit, bool bridgeShown);
    static void stepPhysics(float deltaTime);
    void drawLavaAndFlame();
    // The torch boxes and the point light follow the player's new position.
    void updateTorch();
    void drawDiamondAndKeys();
    // `onDisplay`: straight into the window after the composite, so the
    // colours are mapped as the composite maps the scene's.
    void drawScreenText(float now, bool onDisplay);
    // After the win: takes the win time, and ends the game once the delay is over.
    void endWinDelay(float now);
    void startScaleControl(const RenderQuality& quality);
    void adaptRenderScale();
    void drawModel(const Model& model, const Shader& shader, const glm::mat4& matrix,
                   const ViewFrustum& frustum);
    void drawPanels(float now);
    void setPaused(bool paused, float now);
    void openOptions(float now);
    void recordWinTime();

    GameWindow window_;
    GameResources resources_;
    RenderTargets targets_;
    // Scales the composite's picture to the window; only for a scaled scene.
    std::unique_ptr<Shader> upscale_;
    int bloomPasses_ = 19;
    RenderQuality quality_;
    // Only with a dynamic scale: picks each frame's scale from real frame times.
    std::optional<RenderScaleControl> scaleControl_;
    std::chrono::steady_clock::time_point lastFrameStart_;
    Hud hud_;
    bool hudStarted_ = false;

    glm::mat4 view_{1.0f};
    glm::mat4 viewProj_{1.0f};
    glm::vec3 viewDirection_{0.0f, 0.0f, -1.0f};
    glm::mat4 diamondMatrix_{1.0f};
    glm::mat4 playerStartMatrix_{1.0f};
    glm::mat4 flameMatrix_{1.0f};
    InputRecord input_;
    InputEffects effects_;
    bool paused_ = false;
    bool pausedByFocus_ = false; // the focus back resumes it
    float pausedAt_ = 0.0f;
    bool quitRequested_ = false;
    std::string notice_;
    float noticeUntil_ = 0.0f; // clock time; a duration until the first frame shows it
    bool noticeStarted_ = false;
    std::vector<ControlLine> controls_;
    bool controlsAsked_ = false;  // by the key or the pause panel
    bool controlsAtStart_ = true; // until the first move or 8 seconds
    std::optional<std::filesystem::path> recordsDirectory_;
    float winSeconds_ = 0.0f; // game time of the win
    std::optional<float> bestSeconds_;
    bool newBest_ = false;
    bool cameraCollision_ = false;
    const OptionsView* optionsView_ = nullptr;
    OptionsPanelState optionsState_;
    OptionsRequest optionsRequest_;
    bool optionsOpen_ = false;
    CameraObstruction cameraObstruction_;
    bool finished_ = false;
    FrameReport report_;
    FrameScopes scopes_;
    bool culling_ = true;
    ViewFrustum viewFrustum_;
};

} // namespace vantreval
