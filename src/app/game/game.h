#pragma once
// The running level: its resources, render targets and HUD, created in one
// fixed order at start-up, the frame's work with the game's rules, and the
// release in a fixed order at the end.
#include "app/game/frame_profiler.h"
#include "app/game/frame_source.h"
#include "app/game/game_resources.h"
#include "hud/hud.h"
#include "render/render_passes.h"
#include "render/render_quality.h"
#include "render/render_targets.h"
#include "render/shader.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

struct GLFWwindow;

namespace vantreval {

struct GameWindow {
    GLFWwindow* window = nullptr;
    int width = 0;
    int height = 0;
    glm::mat4 projection{1.0f}; // the camera's, fixed for the run
};

// What the last frame drew of the objects that come and go.
struct FrameReport {
    bool bridgeDrawn = false;
    int keysDrawn = 0;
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

    // The win delay has run out: the loop should end.
    bool finished() const { return finished_; }

    // Releases the level's objects in the game's order, then the HUD.
    void release();

    // Times the frame's passes and steps from now on; null stops it.
    void setProfiler(FrameProfiler* profiler) { scopes_.attach(profiler); }

    // For tests and tools that watch a run.
    const GameResources& resources() const { return resources_; }
    const RenderTargets& targets() const { return targets_; }
    glm::vec3 playerPosition() const;
    const glm::mat4& viewProj() const { return viewProj_; }
    const FrameReport& lastFrame() const { return report_; }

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
    void drawScreenText();
    // After the win: takes the win time, and ends the game once the delay is over.
    void endWinDelay(float now);

    GameWindow window_;
    GameResources resources_;
    RenderTargets targets_;
    // Scales the composite's picture to the window; only for a scaled scene.
    std::unique_ptr<Shader> upscale_;
    int bloomPasses_ = 19;
    Hud hud_;
    bool hudStarted_ = false;

    glm::mat4 view_{1.0f};
    glm::mat4 viewProj_{1.0f};
    glm::vec3 viewDirection_{0.0f, 0.0f, -1.0f};
    glm::mat4 diamondMatrix_{1.0f};
    glm::mat4 playerStartMatrix_{1.0f};
    glm::mat4 flameMatrix_{1.0f};
    InputRecord input_;
    bool finished_ = false;
    FrameReport report_;
    FrameScopes scopes_;
};

} // namespace vantreval
