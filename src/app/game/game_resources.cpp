/*
 * Fills one GameResources with the level's textures, torch, models and clips from the scene's
 * descriptions, and releases them again. The order of calls matters: createTorch hands on the
 * programs and textures, so both have to exist before it, and createPlayer takes the walking model
 * that loadLevelModels loads. Release runs largely backwards, so that users go before what they
 * use.
 */
#include "app/game/game_resources.h"

#include "framework/asset_locator.h"
#include "render/geometry_data.h"

#include <string>

namespace vantreval {
namespace {

std::string path(std::string_view relative) {
    return std::string(relative);
}

Model loadModel(const scene::ModelEntry& entry) {
    return Model(findTextureFile(path(entry.path)), entry.srgbTextures);
}

std::shared_ptr<Material> torchMaterial(const GameResources& resources,
                                        const scene::TorchBox& box) {
    // The box names its program by a pointer to a member of ShaderPrograms, which is read here, so
    // that program has to be in place already.
    return std::make_shared<TextureMaterial>(
        resources.programs.*box.program, box.materialCoefficients, box.specularAlpha,
        box.fireTexture ? resources.fireTexture : resources.torchTexture);
}

} // namespace

void createTextures(GameResources& resources) {
    resources.fireTexture = std::make_shared<Texture>(path(scene::fireTexturePath));
    resources.torchTexture = std::make_shared<Texture>(path(scene::torchTexturePath));
    // A file that gives no image leaves skinTexture as it was, 0 at the start.
    resources.skinImage = loadDDS(findTextureFile(path(scene::skinTexturePath)));
    // The skin is uploaded as DXT1 whatever its file declares.
    if (resources.skinImage)
        resources.skinTexture =
            uploadCompressedTexture(resources.skinImage, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
}

void createTorch(GameResources& resources) {
    TorchGeometry& torch = resources.torch;
    torch.flameMaterial = torchMaterial(resources, scene::flameBox());
    torch.handleMaterial = torchMaterial(resources, scene::handleBox());
    torch.flameShadowMaterial = torchMaterial(resources, scene::flameShadowBox());
    torch.handleShadowMaterial = torchMaterial(resources, scene::handleShadowBox());
    // One cube's data serves all four boxes; they differ in starting matrix and material.
    const GeometryData box =
        createBoxGeometry(scene::torchBoxSize, scene::torchBoxSize, scene::torchBoxSize);
    torch.flameBox =
        std::make_unique<Geometry>(scene::flameBox().initialMatrix, box, torch.flameMaterial);
    torch.handleBox =
        std::make_unique<Geometry>(scene::handleBox().initialMatrix, box, torch.handleMaterial);
    torch.flameShadowBox = std::make_unique<Geometry>(scene::flameShadowBox().initialMatrix, box,
                                                      torch.flameShadowMaterial);
    torch.handleShadowBox = std::make_unique<Geometry>(scene::handleShadowBox().initialMatrix, box,
                                                       torch.handleShadowMaterial);
}

void loadLevelModels(GameResources& resources) {
    LevelModels& m = resources.models;
    m.maze = loadModel(scene::mazeModel);
    resources.skybox.init();
    m.podest = loadModel(scene::podestModel);
    m.floor = loadModel(scene::floorModel);
    m.diamond = loadModel(scene::diamondModel);
    m.walking = loadModel(scene::walkingModel);
    // The clip is read from the model's own file and built with the loaded model, so the model
    // comes first; the animator then takes a plain pointer to the clip.
    m.walkClip =
        std::make_unique<Animation>(findTextureFile(path(scene::walkingModel.path)), m.walking);
    m.walkAnimator = std::make_unique<Animator>(m.walkClip.get());
    m.idle = loadModel(scene::idleModel);
    m.idleClip = std::make_unique<Animation>(findTextureFile(path(scene::idleModel.path)), m.idle);
    m.idleAnimator = std::make_unique<Animator>(m.idleClip.get());
    m.ghostWalkAnimator = std::make_unique<Animator>(m.walkClip.get());
    m.ghostIdleAnimator = std::make_unique<Animator>(m.idleClip.get());
    m.key = loadModel(scene::keyModel);
    m.bridge = loadModel(scene::bridgeModel);
    m.lava = loadModel(scene::lavaModel);
    const auto statueFile = [](std::size_t level) {
        return findTextureFile(std::string(scene::statueFolder) +
                               std::string(statue::detailFiles[level]));
    };
    // Level 0 is loaded alone because the others borrow its textures; they are handed over before
    // load runs, so that it finds them there.
    m.statue[0] = Model(statueFile(0), true);
    for (std::size_t i = 1; i < statue::detailCount; ++i) {
        // The same materials: their pictures are decoded once, for the finest.
        m.statue[i].loadedTextures = m.statue[0].loadedTextures;
        m.statue[i].load(statueFile(i), true);
    }
}

void createPlayer(GameResources& resources) {
    resources.player = std::make_unique<PlayerFigure>();
    resources.player->model = resources.models.walking;
}

// Resetting an empty pointer does nothing, which lets a partly filled set pass through.
void releaseResources(GameResources& r) {
    r.player.reset();
    LevelModels& m = r.models;
    m.statue = {};
    m.lava = {};
    m.bridge = {};
    m.key = {};
    // Animators go before their clips, to which they hold plain pointers.
    m.ghostIdleAnimator.reset();
    m.ghostWalkAnimator.reset();
    m.idleAnimator.reset();
    m.idleClip.reset();
    m.idle = {};
    m.walkAnimator.reset();
    m.walkClip.reset();
    m.walking = {};
    m.diamond = {};
    m.floor = {};
    m.podest = {};
    m.maze = {};

    TorchGeometry& t = r.torch;
    // The boxes were built with the shared materials, and the materials with the shared textures
    // and programs, so each layer lets go before the one it uses.
    t.handleShadowBox.reset();
    t.flameShadowBox.reset();
    t.handleBox.reset();
    t.flameBox.reset();
    t.flameMaterial.reset();
    t.handleMaterial.reset();
    t.flameShadowMaterial.reset();
    t.handleShadowMaterial.reset();
    r.skinImage = {};
    r.torchTexture.reset();
    r.fireTexture.reset();
    ShaderPrograms& p = r.programs;
    // The list holds addresses, so reset empties the struct's own pointers and not copies; a
    // program is destroyed once its last holder has let go.
    for (std::shared_ptr<Shader>* program :
         {&p.blurr, &p.lightning, &p.hdr, &p.puzzle, &p.skinning, &p.pbs, &p.font,
          &p.debugDepthQuad, &p.sky, &p.model, &p.texture, &p.depthShader})
        program->reset();
}

} // namespace vantreval
