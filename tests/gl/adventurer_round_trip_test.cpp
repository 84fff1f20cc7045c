// The generated adventurer files read back through the game's own Model,
// Animation and Animator: skinned on the CPU, every vertex must land where the
// generator meant it to. Catches a broken export, a wrong bone order or a
// wrong offset matrix.
#include "assetgen/character/body_mesh.h"
#include "assetgen/character/clips.h"
#include "assetgen/character/skeleton.h"
#include "framework/asset_locator.h"
#include "model/animation.h"
#include "model/animator.h"
#include "model/model.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vantreval {
namespace {

namespace character = assetgen::character;

// The game's skinning, on the CPU: weighted sum of the final matrices.
glm::vec3 skin(const Vertex& v, const std::vector<glm::mat4>& matrices) {
    glm::vec4 p(0.0f);
    for (int k = 0; k < 4; ++k)
        if (v.boneIds[k] >= 0)
            p += v.weights[k] * (matrices[v.boneIds[k]] * glm::vec4(v.position, 1));
    return glm::vec3(p);
}

struct LoadedClip {
    Model model;
    Animation clip;
};

std::unique_ptr<LoadedClip> load(const std::string& name) {
    const std::string path = findAssetFile("assets/geometry/adventurer/" + name + ".fbx");
    EXPECT_FALSE(path.empty()) << name;
    auto loaded = std::make_unique<LoadedClip>();
    loaded->model = Model(path, false);
    loaded->clip = Animation(path, loaded->model);
    return loaded;
}

// Worst distance between the game's pose at `ticks` and the generator's.
float worstDeviation(LoadedClip& loaded, const character::ClipDef& def,
                     const character::SkinnedMesh& intended, float ticks) {
    Animator animator(&loaded.clip);
    animator.update(ticks / static_cast<float>(loaded.clip.ticksPerSecond));
    const std::vector<glm::mat4> matrices = animator.finalBoneMatrices();
    const float phase = animator.currentTime() / loaded.clip.duration;
    const std::vector<glm::vec3> expected =
        character::skinPositions(intended, character::skinningMatrices(def.pose(phase)));

    // The importer gives every triangle corner its own vertex, in face order.
    const Mesh& mesh = loaded.model.meshes.at(0);
    float worst = 0.0f;
    for (std::size_t corner = 0; corner < mesh.indices.size(); ++corner) {
        const glm::vec3 game = skin(mesh.vertices[mesh.indices[corner]], matrices);
        worst = std::max(worst, glm::length(game - expected[intended.indices[corner]]));
    }
    return worst;
}

class AdventurerRoundTrip : public testing::GlTest {};

TEST_F(AdventurerRoundTrip, BothClipsPoseEveryVertexWhereTheGeneratorMeantIt) {
    const character::SkinnedMesh intended = character::buildAdventurerMesh();
    const std::size_t boneCount = character::adventurerSkeleton().size();
    std::map<std::string, BoneInfo> walkBones;
    for (const character::ClipDef& def : {character::walkClip(), character::idleClip()}) {
        SCOPED_TRACE(def.name);
        auto loaded = load(def.name);
        ASSERT_EQ(loaded->model.meshes.size(), 1u);
        const Mesh& mesh = loaded->model.meshes[0];
        ASSERT_EQ(mesh.indices.size(), intended.indices.size());
        EXPECT_TRUE(mesh.textures.empty()); // the game binds the skin texture itself

        // Every channel drives a skin bone: nothing added, ids well below 100.
        EXPECT_EQ(loaded->model.boneCounter, static_cast<int>(boneCount));
        EXPECT_EQ(loaded->clip.bones.size(), boneCount);
        EXPECT_EQ(loaded->clip.ticksPerSecond, character::ticksPerSecond);
        EXPECT_FLOAT_EQ(loaded->clip.duration, def.seconds * character::ticksPerSecond);
        for (const Bone& bone : loaded->clip.bones) {
            EXPECT_EQ(bone.numPositions, def.keyIntervals + 1) << bone.name;
            EXPECT_EQ(bone.numRotations, def.keyIntervals + 1) << bone.name;
            EXPECT_EQ(bone.numScales, def.keyIntervals + 1) << bone.name;
            EXPECT_FLOAT_EQ(bone.positions.front().time, 0.0f);
            EXPECT_FLOAT_EQ(bone.positions.back().time, loaded->clip.duration);
        }
        // The player draws the walking mesh with either clip's matrices.
        if (walkBones.empty()) walkBones = loaded->model.boneInfoMap;
        for (const auto& [name, info] : loaded->model.boneInfoMap)
            EXPECT_EQ(info.id, walkBones.at(name).id) << name;

        float worst = 0.0f;
        for (float share : {0.0f, 0.13f, 0.25f, 0.37f, 0.5f, 0.61f, 0.75f, 0.9f}) {
            const float ticks = share * loaded->clip.duration;
            worst = std::max(worst, worstDeviation(*loaded, def, intended, ticks));
        }
        std::cout << "[ round trip ] " << def.name << ": worst vertex deviation " << worst
                  << " units" << std::endl;
        EXPECT_LT(worst, 0.5f);
    }
}

TEST_F(AdventurerRoundTrip, WalkLoopsWithoutASeam) {
    auto loaded = load("walk");
    ASSERT_GT(loaded->clip.duration, 0.0f);
    // Every channel ends where it began, so time 0 and the clip's end agree.
    float worst = 0.0f;
    for (Bone& bone : loaded->clip.bones) {
        bone.update(0.0f);
        const glm::mat4 start = bone.localTransform;
        bone.update(loaded->clip.duration);
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, glm::length(bone.localTransform[c] - start[c]));
    }
    EXPECT_LT(worst, 1e-3f);

    // And the skin just before the wrap sits where it sits at the start.
    Animator atStart(&loaded->clip), beforeEnd(&loaded->clip);
    atStart.update(0.0f);
    beforeEnd.update((loaded->clip.duration - 1e-3f) /
                     static_cast<float>(loaded->clip.ticksPerSecond));
    const Mesh& mesh = loaded->model.meshes.at(0);
    float skinGap = 0.0f;
    for (const Vertex& v : mesh.vertices)
        skinGap = std::max(skinGap, glm::length(skin(v, atStart.finalBoneMatrices()) -
                                                skin(v, beforeEnd.finalBoneMatrices())));
    EXPECT_LT(skinGap, 0.1f);
}

} // namespace
} // namespace vantreval
