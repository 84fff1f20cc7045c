#pragma once
// Draws the level as a view describes it: the shadow map, the scene into the
// HDR target, the screen text, bloom and the composite, the sky. It owns the
// render targets, the upscale to the window, the scale control and the
// culling; it changes nothing of the scene it is shown.
#include "app/game/frame_profiler.h"
#include "app/game/game_resources.h"
#include "app/game/scene_content.h"
#include "level/cell_sight.h"
#include "level/level_facts.h"
#include "render/render_quality.h"
#include "render/render_scale_control.h"
#include "render/render_targets.h"
#include "render/shadow_region.h"
#include "render/view_frustum.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vantreval {

class Model;
class Shader;

// The scene as this frame shows it.
struct SceneView {
    glm::mat4 viewProj{1.0f};
    glm::vec3 viewDirection{0.0f, 0.0f, -1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::mat4 lightSpace{1.0f};
    glm::mat4 diamond{1.0f};
    glm::mat4 flame{1.0f};       // the flame's matrix as the last frame left it
    glm::mat4 playerStart{1.0f}; // the start translation, for normal matrices
    glm::vec3 playerPosition{0.0f};
    bool bridgeShown = false;
    std::vector<glm::vec3> keysShown; // where the keys still shown stand
    // The maze's map: the pieces of the maze its walls hide from the camera
    // are left out. Without it only the view's edges cull.
    const level::LevelLayout* layout = nullptr;
    // After the win the level's lit uniforms keep the last frame's values.
    bool won = false;
};

class SceneRenderer {
public:
    // The targets for the window's size and `quality`, in the start-up's
    // order (the font is loaded between the two).
    void createShadowTarget(const RenderQuality& quality, int width, int height);
    // The monitor's refresh rate (0 unknown), for the scale control's target.
    void setDisplayRefreshRate(int hz) { displayRefreshRate_ = hz; }
    void createSceneTargets(int width, int height);
    // Picks this frame's scene scale from the real time since the last call,
    // and starts the frame's count of culled meshes.
    void adaptScale();
    void resize(int width, int height);
    void release();

    void setProfiler(FrameScopes* scopes) { scopes_ = scopes; }
    // Skipping meshes outside the view, and the maze's pieces its walls
    // hide from the camera (on by default), changes no pixel; off draws
    // everything, to compare.
    void setCulling(bool on) { culling_ = on; }
    void setGlare(const scene::GlareLevels& glare) { glare_ = glare; }
    // Behind the captions: opaque for the high-contrast HUD.
    void setCaptionBackingOpacity(float opacity) { captionBackingOpacity_ = opacity; }
    // Coarser meshes where the view cannot tell them apart (on by default);
    // off draws the finest, to compare.
    void setLevelOfDetail(bool on) { levelOfDetail_ = on; }
    // The maze's shadow drawn once and kept (on by default): each frame it is
    // drawn again only where the moving casters were, and they go on top;
    // off draws every caster every frame, to compare. Either way the shadow
    // map holds the same depths.
    void setStaticShadow(bool on) { staticShadow_ = on; }
    // The static casters changed (a new level): their shadow is drawn again.
    void staticCastersChanged() { staticShadowDrawn_.reset(); }

    void drawShadowCasters(const GameResources& resources, const SceneView& view);
    void beginScene();
    void drawScenePartOne(const GameResources& resources, const SceneView& view,
                          const std::vector<glm::mat4>& pose);
    void drawLavaAndFlame(const GameResources& resources, const SceneView& view);
    void drawDiamondAndKeys(const GameResources& resources, const SceneView& view);
    // The adventurer once more at `modelMatrix` in `pose`, see-through and
    // without writing depth: the best run's ghost. No shadow pass draws it.
    void drawGhost(const GameResources& resources, const SceneView& view,
                   const glm::mat4& modelMatrix, const std::vector<glm::mat4>& pose);
    // Lines of text into the bound target, in window pixels; `onDisplay`:
    // straight into the window after the composite, so the colours are
    // mapped as the composite maps the scene's.
    void drawScreenText(const GameResources& resources,
                        const std::vector<scene::OwnedScreenText>& lines, int width, int height,
                        bool onDisplay);
    // A scene scaled up to the window: text waits for the composite, or it
    // would be scaled up with the scene and blur.
    bool textAfterComposite() const;
    void runBloom(const GameResources& resources);
    void composite(const GameResources& resources);
    // The sky once more, into the window (left out where it cannot show).
    void drawSkyOnTop(const GameResources& resources, const SceneView& view);

    const RenderTargets& targets() const { return targets_; }
    int meshesCulled() const { return meshesCulled_; }
    // Of those, the maze's pieces inside the view that its walls hide.
    int hiddenByWalls() const { return hiddenByWalls_; }
    // The statue's level of detail the last scene drew, 0 the finest.
    int statueDetail() const { return statueDetail_; }
    struct ScaleFigures {
        float last = 1.0f;
        float average = 1.0f;
    };
    ScaleFigures scaleFigures() const;
    bool scaleIsDynamic() const { return scaleControl_.has_value(); }

private:
    // The skinning program in use with everything but the model matrix set:
    // the player's and the ghost's draws share it.
    Shader& useSkinning(const GameResources& resources, const SceneView& view,
                        const std::vector<glm::mat4>& pose);
    void drawPlayer(const GameResources& resources, const SceneView& view,
                    const std::vector<glm::mat4>& pose);
    void drawLevel(const GameResources& resources, const SceneView& view);
    void drawLevelDepth(const GameResources& resources, const SceneView& view);
    // The maze into the shadow map when it is not there yet (or was drawn
    // under another light or raster state); else the maze drawn again where
    // the last frame's moving casters were, so that only it is there.
    void prepareStaticShadow(const GameResources& resources, const SceneView& view);
    int statueDetailFor(const GameResources& resources, const glm::mat4& viewProj) const;
    void drawModel(const Model& model, const Shader& shader, const glm::mat4& matrix,
                   const ViewFrustum& frustum);
    // Which of the maze's cells the camera can see, for drawMazeInView.
    void lookFromCamera(const SceneView& view);
    // The maze's pieces in the camera's view that its walls do not hide.
    void drawMazeInView(const Model& maze, const Shader& shader);
    template <typename Work> void uniforms(Work&& work) {
        if (scopes_)
            scopes_->step(CpuStep::uniformUploads, work);
        else
            work();
    }

    RenderTargets targets_;
    // Scales the composite's picture to the window; only for a scaled scene.
    std::unique_ptr<Shader> upscale_;
    // The level meshes' vertex stage with no shading: their depth alone,
    // ahead of the lit draws. Only with quality_.depthPrepass.
    std::unique_ptr<Shader> depthPrepass_;
    int bloomPasses_ = 19;
    RenderQuality quality_;
    // Only with a dynamic scale: picks each frame's scale from real frame times.
    std::optional<RenderScaleControl> scaleControl_;
    std::chrono::steady_clock::time_point lastFrameStart_;
    FrameScopes* scopes_ = nullptr;
    bool culling_ = true;
    float captionBackingOpacity_ = 0.7f;
    scene::GlareLevels glare_;
    bool levelOfDetail_ = true;
    int statueDetail_ = 0;
    ViewFrustum viewFrustum_;
    level::CellSight sight_;
    int meshesCulled_ = 0;
    int hiddenByWalls_ = 0;
    int bloomTexture_ = 0;
    int displayRefreshRate_ = 0;
    // What the static shadow was drawn with; empty while it is not drawn.
    struct StaticShadowKey {
        glm::mat4 lightSpace{1.0f};
        bool wireframe = false;
        bool faceCulling = false;
        const Model* maze = nullptr;
        bool operator==(const StaticShadowKey&) const = default;
    };
    bool staticShadow_ = true;
    std::optional<StaticShadowKey> staticShadowDrawn_;
    TexelRect movedOver_; // the shadow map's texels the moving casters drew last frame
};

} // namespace vantreval
