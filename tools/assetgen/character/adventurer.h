#pragma once
// The animated adventurer: walk.fbx and idle.fbx under
// assets/geometry/adventurer/ and its skin texture Militia-Texture.dds.
#include "assetgen/asset_writer.h"
#include "assetgen/character/body_mesh.h"
#include "assetgen/character/clips.h"

#include <string>

namespace assetgen {

bool generateAdventurer(const GeneratorContext& context);

namespace character {

// ASCII FBX text of the skinned mesh with one clip, keys sampled from the clip.
// Empty (after printing why) when Assimp cannot export it.
std::string exportAdventurerFbx(const SkinnedMesh& mesh, const ClipDef& clip);

} // namespace character

} // namespace assetgen
