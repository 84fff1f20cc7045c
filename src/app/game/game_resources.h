#pragma once
// Everything the level needs while it runs, created once at start-up in a
// fixed order and released in a fixed order after the last frame.
#include "app/game/scene_content.h"
#include "app/game/statue_detail.h"
#include "model/animation.h"
#include "model/animator.h"
#include "model/model.h"
#include "app/game/player_figure.h"
#include "render/dds_reader.h"
#include "render/geometry.h"
#include "render/lights.h"
#include "render/material.h"
#include "render/shader.h"
#include "render/shader_programs.h"
#include "render/skybox.h"
#include "render/texture.h"
#include "render/texture_name.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace vantreval {

struct TorchGeometry {
    std::shared_ptr<Material> flameMaterial, handleMaterial, flameShadowMaterial,
        handleShadowMaterial;
    std::unique_ptr<Geometry> flameBox, handleBox, flameShadowBox, handleShadowBox;
};

struct LevelModels {
    Model maze, podest, floor, diamond, walking, idle, key, bridge, lava;
    // Finest first, as statue::detailFiles lists them.
    std::array<Model, statue::detailCount> statue;
    // Animators keep a pointer to their clip, so the clips stay put on the heap.
    std::unique_ptr<Animation> walkClip, idleClip;
    std::unique_ptr<Animator> walkAnimator, idleAnimator;
    // The ghost's own, on the same clips: its legs keep its time, not the player's.
    std::unique_ptr<Animator> ghostWalkAnimator, ghostIdleAnimator;
};

struct GameResources {
    ShaderPrograms programs;
    std::shared_ptr<Texture> fireTexture, torchTexture;
    DDSImage skinImage;
    TextureName skinTexture = 0;
    TorchGeometry torch;
    Skybox skybox;
    LevelModels models;
    std::unique_ptr<PlayerFigure> player; // how the run's player looks
    DirectionalLight sunLight{scene::sunLight.color, scene::sunLight.direction};
    PointLight torchLight{scene::torchLight.color, scene::torchLight.position,
                          scene::torchLight.attenuation};
    TextureName portraitPicture = 0, keyPicture = 0;
};

// Start-up steps that need only the context: the textures, the torch, the
// models with their clips, the player's figure. The collision is the run's
// (headless_level.h), built from the same model files.
void createTextures(GameResources& resources);
void createTorch(GameResources& resources);
void loadLevelModels(GameResources& resources);
void createPlayer(GameResources& resources);

// Releases in the game's order: the player, the models back to front, the
// torch, its materials and textures, then the programs newest first. Safe on
// a partly created set.
void releaseResources(GameResources& resources);

} // namespace vantreval
