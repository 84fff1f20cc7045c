// Writes the game's asset tree: `assetgen <output assets dir> [<icons dir>
// <icon name>]`; with the last two also the desktop icons. The level models
// are built from the shipped level, as the game itself reads it.
#include "assetgen/asset_writer.h"
#include "assetgen/character/adventurer.h"
#include "assetgen/files/plain_files.h"
#include "assetgen/models/demo_route_file.h"
#include "assetgen/models/level_models.h"
#include "assetgen/pictures/app_icon.h"
#include "assetgen/pictures/hud_pictures.h"
#include "assetgen/sounds/sound_designs.h"
#include "assetgen/textures/sky.h"
#include "assetgen/textures/torch_textures.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: assetgen <output assets dir> [<icons dir> <icon name>]" << std::endl;
        return 2;
    }
    const assetgen::GeneratorContext context{argv[1]};
    const vantreval::level::LevelPlan& plan = vantreval::level::shippedLevel();
    const vantreval::level::LevelLayout* const level = &plan.layout;
    bool ok = true;
    // Each generator writes its own part of the tree; add new ones here.
    ok = assetgen::generateMaze(context, *level) && ok;
    ok = assetgen::generateGroundPlane(context, *level) && ok;
    ok = assetgen::generateIsland(context, *level) && ok;
    ok = assetgen::generateBridge(context, *level) && ok;
    ok = assetgen::generateLava(context, *level) && ok;
    ok = assetgen::generateDiamond(context) && ok;
    ok = assetgen::generateKey(context) && ok;
    ok = assetgen::generateStatue(context) && ok;
    ok = assetgen::generateAdventurer(context) && ok;
    ok = assetgen::generateTorchTextures(context) && ok;
    ok = assetgen::generateSky(context) && ok;
    ok = assetgen::generateHudPictures(context) && ok;
    ok = assetgen::generateFont(context) && ok;
    ok = assetgen::generateSounds(context) && ok;
    ok = assetgen::generateSettings(context) && ok;
    ok = assetgen::generateDemoRoute(context, plan) && ok;
    if (argc == 4) ok = assetgen::generateAppIcons(argv[2], argv[3]) && ok;
    return ok ? 0 : 1;
}
