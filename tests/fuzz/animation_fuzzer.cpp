// Any bytes as an animation clip file (.fbx): Assimp imports them from memory
// with the clip's flags, the skin's bone table comes from the same scene (as the game
// pairs a model with its clip), the clip extends it, and an Animator poses
// the result at a few times.
#include "fuzz_check.h"
#include "model/animation.h"
#include "model/animator.h"
#include "model/fbx_hazards.h"
#include "model/import_gate.h"
#include "model/model_records.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

using namespace vantreval;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Refused before the importer, as the game does: Assimp would crash on it.
    if (!fbxImporterHazard(std::span<const unsigned char>(data, size)).empty()) return 0;

    Assimp::Importer importer;
    // The game's clips are .fbx files, and Assimp picks its reader by the
    // extension first: the hint does the same here.
    const aiScene* scene = importer.ReadFileFromMemory(data, size, clipImportFlags, "fbx");
    if (!scene) return 0;

    Model model;
    if (isUsableModelScene(scene)) convertModelScene(*scene, model.boneInfoMap, model.boneCounter);
    const int skinBones = model.boneCounter;
    Animation clip(*scene, model);

    FUZZ_REQUIRE(clip.boneInfoMap.size() == static_cast<std::size_t>(model.boneCounter) ||
                 clip.bones.empty());
    FUZZ_REQUIRE(model.boneCounter >= skinBones);
    for (const Bone& bone : clip.bones) {
        FUZZ_REQUIRE(bone.id >= 0 && bone.id < model.boneCounter);
        FUZZ_REQUIRE(bone.numPositions == static_cast<int>(bone.positions.size()));
        FUZZ_REQUIRE(bone.numRotations == static_cast<int>(bone.rotations.size()));
        FUZZ_REQUIRE(bone.numScales == static_cast<int>(bone.scales.size()));
    }

    Animator animator(&clip);
    for (const float step : {0.0f, 0.37f, 1.0e3f, -2.5f}) {
        animator.update(step);
        FUZZ_REQUIRE(!std::isnan(animator.currentTime()));
        FUZZ_REQUIRE(animator.finalBoneMatrices().size() ==
                     static_cast<std::size_t>(Animator::maxBones));
    }
    return 0;
}
