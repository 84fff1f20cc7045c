/*
 * Draws one frame from a SceneView in separate steps that the caller runs in order. The shadow map
 * comes first, then the opaque level, the glowing objects, the text, the bloom and the composite.
 * The steps share state through members: adaptScale sets the scene size and zeroes the cull
 * counters, drawScenePartOne works out the frustum and wall sight that later draws reuse, and
 * runBloom leaves the texture that composite reads. The shadow map also carries over from one
 * frame to the next, so drawShadowCasters remembers what it drew and where.
 */
#include "app/game/scene_renderer.h"

#include "app/game/game_globals.h"
#include "app/game/scene_content.h"
#include "framework/asset_locator.h"
#include "render/display_color.h"
#include "render/geometry.h"
#include "render/level_of_detail.h"
#include "render/raster_state.h"
#include "render/render_passes.h"
#include "render/render_toggles.h"
#include "render/shader.h"
#include "render/text_backing.h"
#include "render/text_layout.h"
#include "render/text_renderer.h"
#include "render/texture.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

namespace vantreval {

// Has to run before createSceneTargets, which takes its sizes and options from the quality_ kept
// here. The qualified call reaches the free function; the bare name would find this member.
void SceneRenderer::createShadowTarget(const RenderQuality& quality, int width, int height) {
    quality_ = quality;
    bloomPasses_ = quality.bloomPasses;
    vantreval::createShadowTarget(targets_, targetSizes(quality, width, height));
}

void SceneRenderer::createSceneTargets(int width, int height) {
    const TargetSizes sizes = targetSizes(quality_, width, height);
    vantreval::createSceneTargets(targets_, sizes);
    // Cleared first, so a quality without a dynamic scale leaves no control behind; adaptScale,
    // resize and release all test for one.
    scaleControl_.reset();
    if (quality_.dynamicScale) {
        const std::string renderer = rendererName();
        // The lower bound is the smaller of the two scales, so the starting scale cannot lie below
        // the range: a minimum of 0.7 with a render scale of 0.5 gives a range from 0.5 to 1.0.
        const ScaleControlSettings settings{
            std::min(quality_.minRenderScale, quality_.renderScale), 1.0f,
            targetFrameMs(quality_.targetFps, isSoftwareRenderer(renderer), displayRefreshRate_)};
        scaleControl_.emplace(settings, quality_.renderScale);
        // Without a start time here the first adaptScale would measure from the clock's epoch and
        // hand the control an enormous frame time.
        lastFrameStart_ = std::chrono::steady_clock::now();
    }
    // Built once and kept by later calls until release. Other methods take a non-null pointer to
    // mean that the depth pass is in use.
    if (quality_.depthPrepass && !depthPrepass_)
        depthPrepass_ = std::make_unique<Shader>(shaderPath("model", "vert"),
                                                 shaderPath("depthShader", "frag"));
    // Stays null for an unscaled scene; composite and textAfterComposite both read that from the
    // pointer.
    if (sceneIsScaled(sizes))
        upscale_ =
            std::make_unique<Shader>(shaderPath("hdr", "vert"), shaderPath("upscale", "frag"));
}

// The counters are zeroed ahead of the early return, so they restart under a fixed scale too. It
// belongs before the frame's shadow pass, which already adds to them.
void SceneRenderer::adaptScale() {
    meshesCulled_ = 0;
    hiddenByWalls_ = 0;
    if (!scaleControl_) return;
    // Real time, not the frame source's: a scripted clock says nothing
    // about what the machine can draw.
    const auto now = std::chrono::steady_clock::now();
    // The whole span between two calls, in fractional milliseconds: 16700 microseconds become
    // 16.7.
    const float ms = std::chrono::duration<float, std::milli>(now - lastFrameStart_).count();
    lastFrameStart_ = now;
    setSceneScale(targets_.sizes, scaleControl_->update(ms));
}

// A fixed scale has no history, so both figures are the same: 0.75 gives 0.75 and 0.75.
SceneRenderer::ScaleFigures SceneRenderer::scaleFigures() const {
    if (scaleControl_) return {scaleControl_->scale(), scaleControl_->averageScale()};
    return {quality_.renderScale, quality_.renderScale};
}

void SceneRenderer::resize(int width, int height) {
    TargetSizes sizes = targetSizes(quality_, width, height);
    // targetSizes starts again from the quality's scale. Putting the control's current scale on
    // top keeps a resize from jumping back to the starting scale.
    if (scaleControl_) setSceneScale(sizes, scaleControl_->scale());
    resizeSceneTargets(targets_, sizes);
    setViewport(width, height);
}

void SceneRenderer::release() {
    if (scaleControl_)
        std::cout << "Render scale: average " << scaleControl_->averageScale() << ", last "
                  << scaleControl_->scale() << std::endl;
    upscale_.reset();
    depthPrepass_.reset();
}

namespace {

// The texels of the shadow map that `model` at `matrix` can cover.
TexelRect shadowOf(const Model& model, const glm::mat4& matrix, const RenderTargets& targets,
                   const glm::mat4& lightSpace) {
    // A single rectangle around all the meshes, so the texels between them count as well: x from
    // 10 to 20 and from 40 to 50 gives 10 to 50. Too large only costs some redrawing, while too
    // small would leave old shadows standing.
    TexelRect rect;
    for (const Mesh& mesh : model.meshes)
        rect.include(texelsCovered(transformed(mesh.bounds, matrix), lightSpace,
                                   targets.sizes.shadowWidth, targets.sizes.shadowHeight));
    return rect;
}

TexelRect shadowOf(const Geometry& geometry, const RenderTargets& targets,
                   const glm::mat4& lightSpace) {
    return texelsCovered(transformed(geometry.bounds(), geometry.modelMatrix()), lightSpace,
                         targets.sizes.shadowWidth, targets.sizes.shadowHeight);
}

} // namespace

// With the static shadow on, the map keeps the maze's depths between frames. The traces of the
// last moving casters are repaired first, then this frame's casters are added and their texels
// noted for the next repair.
void SceneRenderer::drawShadowCasters(const GameResources& resources, const SceneView& view) {
    Shader& depth = *resources.programs.depthShader;
    if (!staticShadow_) {
        // This path leaves moving casters in the map without noting them in movedOver_. Dropping
        // the key makes the static path start with a full redraw when it is switched on again.
        staticShadowDrawn_.reset();
        beginShadowPass(targets_, depth, view.lightSpace);
        resources.torch.flameShadowBox->draw();
        resources.torch.handleShadowBox->draw();
        resources.player->draw(depth);
        depth.setUniform("modelMatrix", glm::mat4(1.0f));
        // Culled by the light's frustum, not the camera's: a piece outside the camera's view can
        // still throw a shadow into it. The matrix passed here serves the culling; the shader's
        // own is the uniform set above.
        drawModel(resources.models.maze, depth, glm::mat4(1.0f), frustumOf(view.lightSpace));
        endShadowPass(targets_);
        return;
    }
    // Must come before movedOver_ is overwritten below, since it still needs the last frame's
    // rectangle.
    prepareStaticShadow(resources, view);
    // The nearest depth wins whatever the order, so the moving casters on
    // top of the maze give the depths of all of them drawn together.
    continueShadowPass(targets_, depth, view.lightSpace);
    resources.torch.flameShadowBox->draw();
    resources.torch.handleShadowBox->draw();
    resources.player->draw(depth);
    // Assigned, not included: last frame's area has just been repaired, and keeping it would make
    // the rectangle grow from frame to frame.
    movedOver_ = shadowOf(*resources.torch.flameShadowBox, targets_, view.lightSpace);
    movedOver_.include(shadowOf(*resources.torch.handleShadowBox, targets_, view.lightSpace));
    movedOver_.include(
        shadowOf(resources.player->model, resources.player->modelMatrix, targets_, view.lightSpace));
    endShadowPass(targets_);
}

void SceneRenderer::prepareStaticShadow(const GameResources& resources, const SceneView& view) {
    // Holds what decides the maze's depths in the map. The maze counts by address alone, so new
    // meshes in the same Model compare equal; staticCastersChanged has to be called for those.
    const StaticShadowKey key{view.lightSpace, wireframe, backfaceCulling, &resources.models.maze};
    const Model& maze = resources.models.maze;
    Shader& depth = *resources.programs.depthShader;
    // An empty optional differs from any key, so the first frame and the one after
    // staticCastersChanged draw the maze in full. The matrices compare exactly, so a light that
    // moves at all does the same.
    if (staticShadowDrawn_ != key) {
        beginShadowPass(targets_, depth, view.lightSpace);
        depth.setUniform("modelMatrix", glm::mat4(1.0f));
        drawModel(maze, depth, glm::mat4(1.0f), frustumOf(view.lightSpace));
        staticShadowDrawn_ = key;
        return;
    }
    if (movedOver_.empty()) return;
    // Where the moving casters were, the maze's pieces that reach there are
    // drawn again (the maze's model matrix is the identity).
    const ShadowPatch patch(targets_, depth, view.lightSpace, movedOver_);
    // `patch` is a named object so that it lasts until the function returns, past the last draw
    // below.
    depth.setUniform("modelMatrix", glm::mat4(1.0f));
    // With movedOver_ spanning x from 100 to 140, a piece covering 130 to 200 is drawn again and
    // one covering 300 to 360 is not, provided the first overlaps in y too. These skips are not
    // counted as culled.
    for (const Mesh& mesh : maze.meshes)
        if (texelsCovered(mesh.bounds, view.lightSpace, targets_.sizes.shadowWidth,
                          targets_.sizes.shadowHeight)
                .overlaps(movedOver_))
            mesh.draw(depth);
}

void SceneRenderer::beginScene() {
    beginScenePass(targets_);
}

void SceneRenderer::drawScenePartOne(const GameResources& resources, const SceneView& view,
                                     const std::vector<glm::mat4>& pose) {
    // Drawing lava, flame, diamond and keys later in the frame culls with this same frustum, so
    // this method has to run before them.
    viewFrustum_ = frustumOf(view.viewProj);
    lookFromCamera(view);
    bindShadowMap(targets_);
    if (!depthPrepass_) {
        drawSky(*resources.programs.sky, resources.skybox, view.viewProj);
        drawPlayer(resources, view, pose);
        drawLevel(resources, view);
        return;
    }
    // With the floor's and maze's depths already there, lit fragments behind them fail the depth
    // test and need no shading.
    drawLevelDepth(resources, view);
    drawPlayer(resources, view, pose);
    drawLevel(resources, view);
    // Everything drawn so far is opaque and wrote its depth: the sky fills
    // what is left, the picture it would give drawn first under them all.
    drawSky(*resources.programs.sky, resources.skybox, view.viewProj);
}

// Draws just the floor and the maze, with the same matrices as drawLevel. Those must stay equal,
// or the lit draws would miss the depths laid down here. A mesh outside the view adds to
// meshesCulled_ in both passes.
void SceneRenderer::drawLevelDepth(const GameResources& resources, const SceneView& view) {
    Shader& depth = *depthPrepass_;
    const ColorWritesOff depthOnly;
    depth.use();
    depth.setUniform("viewProjMatrix", view.viewProj);
    depth.setUniform("modelMatrix", scene::floorMatrix());
    drawModel(resources.models.floor, depth, scene::floorMatrix(), viewFrustum_);
    depth.setUniform("modelMatrix", glm::mat4(1.0f));
    drawMazeInView(resources.models.maze, depth);
}

namespace {

// Points at the lights inside `resources` instead of copying them, so the result must not outlive
// it.
LitFrame litFrame(const GameResources& resources, const SceneView& view) {
    return {view.viewProj,       view.lightSpace,       view.cameraPosition,
            &resources.sunLight, &resources.torchLight, gammaCorrection};
}

} // namespace

Shader& SceneRenderer::useSkinning(const GameResources& resources, const SceneView& view,
                                   const std::vector<glm::mat4>& pose) {
    Shader& skinning = *resources.programs.skinning;
    skinning.use();
    bindTexture2D(resources.skinTexture, 0);
    uniforms([&] {
        setLitUniforms(skinning, litFrame(resources, view));
        // playerStart is a pure translation, which leaves normals unchanged, whatever the player's
        // current matrix is.
        skinning.setUniform("normalMatrix", normalMatrix(view.playerStart));
        const scene::LitSurface& surface = scene::playerAndLevelSurface;
        setSurfaceUniforms(skinning, surface.materialCoefficients, surface.specularAlpha);
        // Sent on each call, because the player and the ghost share the program but not the pose.
        setBoneMatrices(skinning, pose);
    });
    return skinning;
}

void SceneRenderer::drawPlayer(const GameResources& resources, const SceneView& view,
                               const std::vector<glm::mat4>& pose) {
    resources.player->draw(useSkinning(resources, view, pose));
}

void SceneRenderer::drawGhost(const GameResources& resources, const SceneView& view,
                              const glm::mat4& modelMatrix, const std::vector<glm::mat4>& pose) {
    constexpr float ghostOpacity = 0.45f;
    bindShadowMap(targets_);
    Shader& skinning = useSkinning(resources, view, pose);
    uniforms([&] {
        skinning.setUniform("opacity", ghostOpacity);
        skinning.setUniform("modelMatrix", modelMatrix);
    });
    {
        // Only the writing stops, so walls in front still hide the ghost while things drawn later
        // behind it still show through. The block ends the guard right after the draw.
        const DepthWritesOff seenThrough;
        resources.player->model.draw(skinning);
    }
    // useSkinning does not set the opacity, so without this the next player drawn would be
    // see-through as well.
    skinning.setUniform("opacity", 1.0f);
}

// Works through three programs in turn: `model` for floor, maze and bridge, `pbs` for podest,
// statue and previews, then the texture program's uniforms ahead of the torch handle.
void SceneRenderer::drawLevel(const GameResources& resources, const SceneView& view) {
    const LevelModels& models = resources.models;
    const LitFrame lit = litFrame(resources, view);
    Shader& model = *resources.programs.model;
    model.use();
    // After the win these keep the values of the last frame before it.
    if (!view.won) {
        uniforms([&] {
            setLitUniforms(model, lit);
            const scene::LitSurface& surface = scene::playerAndLevelSurface;
            setSurfaceUniforms(model, surface.materialCoefficients, surface.specularAlpha);
        });
        bindShadowMap(targets_);
    }
    model.setUniform("normalMapping", quality_.normalMaps ? 1 : 0);
    {
        // After a depth pass the floor and the maze meet their own depth again.
        const DepthLessOrEqual sameDepth(depthPrepass_ != nullptr);
        setObjectMatrices(model, scene::floorMatrix());
        drawModel(models.floor, model, scene::floorMatrix(), viewFrustum_);
        setObjectMatrices(model, glm::mat4(1.0f));
        drawMazeInView(models.maze, model);
    }
    // Relies on the identity matrices set for the maze just above. It stands outside the
    // less-or-equal block because the depth pass does not draw the bridge.
    if (view.bridgeShown) drawModel(models.bridge, model, glm::mat4(1.0f), viewFrustum_);

    // Needed here even though the block above binds it, since that block is skipped after the win.
    // The pbs uniforms, unlike the others, are refreshed after the win too.
    bindShadowMap(targets_);
    Shader& pbs = *resources.programs.pbs;
    uniforms([&] { setLitUniforms(pbs, lit); });
    // The pbs program turns its normals by the model matrix itself; its
    // "normalMatrix" is the start translation's, that is the identity.
    const glm::mat3 startNormals = normalMatrix(view.playerStart);
    auto drawPbr = [this, &pbs, &startNormals](const Model& object, const glm::mat4& matrix,
                                               const scene::PbrSurface& surface) {
        pbs.setUniform("modelMatrix", matrix);
        pbs.setUniform("normalMatrix", startNormals);
        pbs.setUniform("interpolationFactor", surface.interpolationFactor);
        setPbrUniforms(pbs, surface.metallic, surface.roughness, surface.ao);
        drawModel(object, pbs, matrix, viewFrustum_);
    };
    drawPbr(models.podest, glm::mat4(1.0f), scene::podestSurface);
    // Kept in a member for statueDetail() to report, besides choosing the mesh set drawn next.
    statueDetail_ = statueDetailFor(resources, view.viewProj);
    drawPbr(models.statue[static_cast<std::size_t>(statueDetail_)], scene::statueMatrix(),
            scene::statueSurface);
    if (pbrPreview) {
        for (const scene::PreviewObject& preview : scene::previewObjects(view.playerPosition))
            drawPbr(preview.model == scene::PreviewModel::key ? models.key : models.maze,
                    preview.matrix, preview.surface);
    }

    if (!view.won) {
        uniforms([&] { setLitUniforms(*resources.programs.texture, lit); });
        bindShadowMap(targets_);
    }
    resources.torch.handleBox->draw();
}

// Sets the lightning program's viewProjMatrix for drawDiamondAndKeys too, which does not set it
// itself and so has to follow in the same frame.
void SceneRenderer::drawLavaAndFlame(const GameResources& resources, const SceneView& view) {
    Shader& lightning = *resources.programs.lightning;
    lightning.use();
    lightning.setUniform("viewProjMatrix", view.viewProj);
    // The glare level scales the emitted colour, so 0.5 halves the lava's light. The flame below
    // keeps its full colour.
    setEmissiveUniforms(lightning, scene::lavaMatrix(),
                        scene::lightColors[scene::lavaLight] * glare_.lava);
    drawModel(resources.models.lava, lightning, scene::lavaMatrix(), viewFrustum_);
    setEmissiveUniforms(lightning, scene::flameDrawMatrix(view.flame),
                        scene::lightColors[scene::flameLight]);
    resources.torch.flameBox->draw();
}

void SceneRenderer::drawDiamondAndKeys(const GameResources& resources, const SceneView& view) {
    const LevelModels& models = resources.models;
    Shader& lightning = *resources.programs.lightning;
    lightning.use();
    setEmissiveUniforms(lightning, view.diamond,
                        scene::lightColors[scene::diamondLight] * glare_.diamond);
    drawModel(models.diamond, lightning, view.diamond, viewFrustum_);
    for (const glm::vec3& key : view.keysShown) {
        const glm::mat4 matrix = scene::keyMatrix(key);
        setEmissiveUniforms(lightning, matrix, scene::lightColors[scene::keyLight]);
        drawModel(models.key, lightning, matrix, viewFrustum_);
    }
}

void SceneRenderer::drawScreenText(const GameResources& resources,
                                   const std::vector<scene::OwnedScreenText>& lines, int width,
                                   int height, bool onDisplay) {
    const std::shared_ptr<Shader>& font = resources.programs.font;
    // The backed lines share one band.
    if (const std::optional<TextBox> band = scene::screenTextBoxes(lines, width, height).band) {
        // Drawn before any line, so the text lies on top of it.
        font->use();
        font->setUniform("projection", scene::textProjection(width, height));
        renderTextBacking(font, band->left, band->bottom, band->right, band->top, 0.6f);
    }
    for (const scene::OwnedScreenText& text : lines) {
        // Set again for each line, so no line depends on the state that the backing or text before
        // it left.
        font->use();
        font->setUniform("projection", scene::textProjection(width, height));
        const TextExtent extent = measureText(glyphs, text.text);
        const TextPlacement at = scene::placeScreenText(text, extent, width, height);
        if (text.caption) {
            // Its own band, a little larger than the text, under it.
            const TextBox box = placedTextBox(at, extent);
            // A quarter of the text's height plus 4 pixels: a box 24 high gets 10 on each side and
            // a band 44 high.
            const float margin = 0.25f * (box.top - box.bottom) + 4.0f;
            renderTextBacking(font, box.left - margin, box.bottom - margin, box.right + margin,
                              box.top + margin, captionBackingOpacity_);
        }
        // Text drawn into the scene's target keeps its raw colour, because the composite will map
        // it later; mapping here too would apply it twice.
        const glm::vec3 color =
            onDisplay ? displayColor(text.color, exposure, hdrEnabled) : text.color;
        renderText(font, text.text, at.x, at.y, at.scale, color);
    }
}

bool SceneRenderer::textAfterComposite() const {
    return compositeIsScaled(targets_, upscale_ != nullptr);
}

void SceneRenderer::runBloom(const GameResources& resources) {
    // Has to run before composite in the frame, or that would blend in the texture from an earlier
    // one.
    bloomTexture_ = vantreval::runBloom(targets_, *resources.programs.blurr, bloomPasses_);
}

void SceneRenderer::composite(const GameResources& resources) {
    vantreval::composite(targets_, *resources.programs.hdr, bloomTexture_,
                         {bloomEnabled, exposure, hdrEnabled, quality_.sharpness, glare_.bloom},
                         upscale_.get());
}

void SceneRenderer::drawSkyOnTop(const GameResources& resources, const SceneView& view) {
    // The composite's quad depth hides it everywhere; a scaled composite
    // writes no depth, so there it is left out, which shows the same picture.
    if (!textAfterComposite()) drawSky(*resources.programs.sky, resources.skybox, view.viewProj);
}

// Measures how many pixels a unit covers at the statue's nearest corner, where detail shows most,
// and picks the level from that.
int SceneRenderer::statueDetailFor(const GameResources& resources,
                                   const glm::mat4& viewProj) const {
    const auto& levels = resources.models.statue;
    if (!levelOfDetail_) return 0;
    Aabb box;
    // Always the finest level's bounds, so the choice does not depend on which level was drawn
    // last.
    for (const Mesh& mesh : levels[0].meshes) {
        const Aabb moved = transformed(mesh.bounds, scene::statueMatrix());
        // An empty box has no real corners, and including them would distort the whole.
        if (moved.empty()) continue;
        box.include(moved.min);
        box.include(moved.max);
    }
    if (box.empty()) return 0;
    // The scene's own pixels: a smaller render scale takes a coarser level.
    const float pixelsPerUnit =
        pixelsPerUnitAt(viewProj, nearestCorner(viewProj, box), targets_.sizes.sceneViewHeight);
    int level = detailLevel(statue::detailCells, pixelsPerUnit, statue::detailPixels);
    // If levels 2 and 1 are both empty, 2 steps down to 0. That one has meshes, since the box
    // built from them was not empty.
    while (level > 0 && levels[static_cast<std::size_t>(level)].meshes.empty())
        --level; // a level that did not load
    return level;
}

void SceneRenderer::drawModel(const Model& model, const Shader& shader, const glm::mat4& matrix,
                              const ViewFrustum& frustum) {
    // drawInside returns how many meshes it skipped. With culling off the counter stays as it is.
    if (culling_)
        meshesCulled_ += model.drawInside(shader, frustum, matrix);
    else
        model.draw(shader);
}

void SceneRenderer::lookFromCamera(const SceneView& view) {
    // The view's own eye: after the win the view stands while the camera
    // may not.
    const glm::vec3 eye = eyeOf(view.viewProj);
    // Everything counts as seen when culling is off, there is no map, or the eye's height lets it
    // look past the walls. seeAll also clears what an earlier frame's look had left.
    if (!culling_ || !view.layout || !level::wallsHideFrom(*view.layout, eye.y)) {
        sight_.seeAll();
        return;
    }
    // A little past the near plane's corners, for rounding.
    const float clearance = nearPlaneReach(view.viewProj, eye) * 1.25f + 0.05f;
    // The map is flat, so the eye's height is dropped. A near plane reach of 0.1 gives a clearance
    // of 0.175.
    sight_.look(*view.layout, {eye.x, eye.z}, clearance);
}

void SceneRenderer::drawMazeInView(const Model& maze, const Shader& shader) {
    if (!culling_) {
        maze.draw(shader);
        return;
    }
    // The maze stands where its meshes say (its model matrix is the identity).
    for (const Mesh& mesh : maze.meshes) {
        // Of 100 pieces with 60 outside the view and 15 behind walls, meshesCulled_ rises by 75,
        // hiddenByWalls_ by 15, and 25 are drawn. The wall test uses the box's x and z extent
        // alone.
        const Aabb& box = mesh.bounds;
        if (!touches(viewFrustum_, box)) {
            ++meshesCulled_;
        } else if (!sight_.anySeenTouching({box.min.x, box.min.z}, {box.max.x, box.max.z})) {
            ++meshesCulled_;
            ++hiddenByWalls_;
        } else {
            mesh.draw(shader);
        }
    }
}

} // namespace vantreval
