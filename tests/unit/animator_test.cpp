// Animation clips and their playback: channel registration against a Model's
// bone table, key sampling, time wrapping and the final bone matrices.
#include "model/animation.h"
#include "model/animator.h"
#include "support/temp_tree.h"

#include <assimp/scene.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vantreval {
namespace {

constexpr float pi = 3.14159265f;

bool matricesNear(const glm::mat4& a, const glm::mat4& b, float tolerance = 1e-4f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > tolerance) return false;
    return true;
}

glm::mat4 translation(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}

// A clip in memory: root -> hips -> spine -> tip, and a "prop" node beside hips.
struct ChannelKeys {
    const char* node;
    std::vector<std::pair<double, aiVector3D>> positions;
};

std::unique_ptr<aiScene> makeScene(double duration, double ticksPerSecond,
                                   const std::vector<ChannelKeys>& channels) {
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode("root");
    auto* hips = new aiNode("hips");
    hips->mTransformation.b4 = 100.0f;
    auto* spine = new aiNode("spine");
    spine->mTransformation.b4 = 20.0f;
    auto* tip = new aiNode("tip");
    tip->mTransformation.b4 = 5.0f;
    auto* prop = new aiNode("prop");
    prop->mTransformation.a4 = 7.0f;
    spine->addChildren(1, &tip);
    hips->addChildren(1, &spine);
    aiNode* top[2] = {hips, prop};
    scene->mRootNode->addChildren(2, top);

    auto* animation = new aiAnimation;
    animation->mDuration = duration;
    animation->mTicksPerSecond = ticksPerSecond;
    animation->mNumChannels = static_cast<unsigned>(channels.size());
    animation->mChannels = new aiNodeAnim*[channels.size()];
    for (std::size_t c = 0; c < channels.size(); ++c) {
        auto* channel = new aiNodeAnim;
        channel->mNodeName = channels[c].node;
        const unsigned n = static_cast<unsigned>(channels[c].positions.size());
        channel->mNumPositionKeys = channel->mNumRotationKeys = channel->mNumScalingKeys = n;
        channel->mPositionKeys = new aiVectorKey[n];
        channel->mRotationKeys = new aiQuatKey[n];
        channel->mScalingKeys = new aiVectorKey[n];
        for (unsigned k = 0; k < n; ++k) {
            const double t = channels[c].positions[k].first;
            channel->mPositionKeys[k] = aiVectorKey(t, channels[c].positions[k].second);
            channel->mRotationKeys[k] = aiQuatKey(t, aiQuaternion());
            channel->mScalingKeys[k] = aiVectorKey(t, aiVector3D(1, 1, 1));
        }
        animation->mChannels[c] = channel;
    }
    scene->mNumAnimations = 1;
    scene->mAnimations = new aiAnimation* [1] { animation };
    return scene;
}

// A Model whose skin uses "hips" (id 0) and "spine" (id 1).
Model skinnedModel() {
    Model model;
    model.boneInfoMap["hips"] = {0, translation(0, -100, 0)};
    model.boneInfoMap["spine"] = {1, translation(0, -120, 0)};
    model.boneCounter = 2;
    return model;
}

TEST(AnimationClip, RegistersChannelsAgainstTheModelsBoneTable) {
    Model model = skinnedModel();
    auto scene = makeScene(10, 30.0, {{"spine", {{0, {0, 20, 0}}}}, {"prop", {{0, {7, 0, 0}}}}});
    Animation clip(*scene, model);
    EXPECT_EQ(clip.duration, 10.0f);
    EXPECT_EQ(clip.ticksPerSecond, 30);
    ASSERT_EQ(clip.bones.size(), 2u);
    EXPECT_EQ(clip.bones[0].id, 1); // a skin bone keeps the id the import gave it
    EXPECT_EQ(clip.bones[1].id, 2); // a new node gets the next free id and no offset
    EXPECT_TRUE(matricesNear(model.boneInfoMap.at("prop").offset, glm::mat4(0.0f)));
    EXPECT_EQ(model.boneCounter, 3);
    EXPECT_EQ(clip.boneInfoMap.size(), 3u);

    // The node tree is copied whole, transforms converted to column-major.
    ASSERT_EQ(clip.root.childrenCount, 2);
    EXPECT_EQ(clip.root.children[0].name, "hips");
    EXPECT_TRUE(matricesNear(clip.root.children[0].transformation, translation(0, 100, 0)));
    EXPECT_EQ(clip.root.children[0].children[0].children[0].name, "tip");

    EXPECT_EQ(clip.findBone("prop"), &clip.bones[1]);
    EXPECT_EQ(clip.findBone("hips"), nullptr); // no channel, no Bone
    EXPECT_EQ(clip.findBone("Prop"), nullptr); // names match byte for byte

    // A second clip against the same Model reuses what the first one added.
    auto again = makeScene(5, 24.9, {{"prop", {{0, {0, 0, 0}}}}});
    Animation second(*again, model);
    EXPECT_EQ(second.bones[0].id, 2);
    EXPECT_EQ(second.ticksPerSecond, 24); // truncated, not rounded
    EXPECT_EQ(model.boneCounter, 3);

    // A rate no integer holds is reported, and the clip stands still.
    for (double rate : {std::nan(""), 1e30, -1e30}) {
        auto odd = makeScene(5, rate, {{"prop", {{0, {0, 0, 0}}}}});
        ::testing::internal::CaptureStdout();
        Animation still(*odd, model);
        EXPECT_NE(::testing::internal::GetCapturedStdout().find("out of range"), std::string::npos);
        EXPECT_EQ(still.ticksPerSecond, 0);
    }
}

TEST(AnimationClip, UnreadableOrEmptyFilesGiveAClipThatPosesNothing) {
    const testing::TempTree tree;
    tree.write("triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    tree.write("garbage.fbx", "not a model at all");
    struct Case {
        std::string file;
        std::string message;
    };
    for (const Case& c :
         {Case{"missing.fbx", "ERROR::ASSIMP:: "}, Case{"garbage.fbx", "ERROR::ASSIMP:: "},
          Case{"triangle.obj", "holds no animation"}}) {
        SCOPED_TRACE(c.file);
        Model model = skinnedModel();
        ::testing::internal::CaptureStdout();
        Animation clip(tree.file(c.file), model);
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_EQ(clip.duration, 0.0f);
        EXPECT_TRUE(clip.bones.empty());
        EXPECT_EQ(model.boneCounter, 2);

        Animator animator(&clip);
        animator.update(1.0f);
        EXPECT_EQ(animator.currentTime(), 0.0f);
        for (const glm::mat4& m : animator.finalBoneMatrices())
            EXPECT_TRUE(matricesNear(m, glm::mat4(1.0f)));
    }
}

TEST(KeySampling, FollowsTheSegmentRule) {
    const std::vector<PositionKey> keys = {
        {{0, 0, 0}, 0.0f}, {{10, 0, 0}, 10.0f}, {{10, 20, 0}, 20.0f}};
    struct Case {
        float time;
        glm::vec3 expected;
    };
    for (const Case& c : {Case{0.0f, {0, 0, 0}}, Case{5.0f, {5, 0, 0}},
                          Case{10.0f, {10, 0, 0}}, // on key 1: segment 1, factor 0
                          Case{15.0f, {10, 10, 0}}, Case{-5.0f, {-5, 0, 0}},     // extrapolated
                          Case{20.0f, {10, 20, 0}}, Case{35.0f, {10, 20, 0}}}) { // held at the end
        SCOPED_TRACE(c.time);
        const glm::vec3 value = samplePosition(keys, c.time);
        EXPECT_NEAR(glm::length(value - c.expected), 0.0f, 1e-4f);
    }

    const std::vector<ScaleKey> one = {{{2, 3, 4}, 7.0f}};
    for (float t : {-100.0f, 0.0f, 7.0f, 1e6f})
        EXPECT_EQ(sampleScale(one, t), glm::vec3(2, 3, 4));

    // No keys at all: the neutral value; keys sharing a time: no division by zero.
    EXPECT_EQ(samplePosition({}, 3.0f), glm::vec3(0.0f));
    EXPECT_EQ(sampleScale({}, 3.0f), glm::vec3(1.0f));
    EXPECT_EQ(sampleRotation({}, 3.0f), glm::quat(1, 0, 0, 0));
    const std::vector<PositionKey> stacked = {
        {{1, 1, 1}, 4.0f}, {{2, 2, 2}, 4.0f}, {{3, 3, 3}, 8.0f}};
    for (float t : {3.0f, 4.0f, 6.0f})
        EXPECT_TRUE(std::isfinite(samplePosition(stacked, t).x));
}

TEST(KeySampling, RotationsTakeTheShorterArcAndComeOutNormalised) {
    // 170 and -170 degrees about y are 20 degrees apart; the halfway point is 180.
    const glm::quat a = glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0));
    glm::quat b = glm::angleAxis(glm::radians(-170.0f), glm::vec3(0, 1, 0));
    if (glm::dot(a, b) > 0) b = -b; // opposite hemispheres of the quaternion sphere
    const glm::quat half = sampleRotation({{a, 0.0f}, {b, 1.0f}}, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
    const glm::vec3 x = glm::mat3_cast(half) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(x.x, -1.0f, 1e-3f);

    // A single, unnormalised key comes out as a unit rotation; a zero one as identity.
    const glm::quat single = sampleRotation({{glm::quat(2, 0, 0, 0), 0.0f}}, 5.0f);
    EXPECT_NEAR(glm::length(single), 1.0f, 1e-6f);
    EXPECT_EQ(sampleRotation({{glm::quat(0, 0, 0, 0), 0.0f}}, 5.0f), glm::quat(1, 0, 0, 0));
}

TEST(Animator, WrapsTimeByTheClipRate) {
    struct Case {
        double duration, rate;
        float seconds, expected;
    };
    for (const Case& c : {Case{100, 25, 5.0f, 25.0f}, Case{100, 0, 5.0f, 0.0f},
                          Case{0, 25, 1.0f, 0.0f}, Case{48, 24, 1.5f, 36.0f}}) {
        SCOPED_TRACE(c.duration);
        Model model = skinnedModel();
        auto scene =
            makeScene(c.duration, c.rate, {{"hips", {{0, {0, 100, 0}}, {100, {0, 200, 0}}}}});
        Animation clip(*scene, model);
        Animator animator(&clip);
        animator.update(c.seconds);
        EXPECT_FLOAT_EQ(animator.currentTime(), c.expected);
        // The hips move with the keys: at t ticks they are 100 + t above the origin.
        const glm::vec4 hips = animator.finalBoneMatrices()[0] * glm::vec4(0, 100, 0, 1);
        EXPECT_NEAR(hips.y, 100.0f + c.expected, 1e-3f);
    }
    Animator idle(nullptr);
    idle.update(1.0f);
    EXPECT_EQ(idle.currentTime(), 0.0f);
    EXPECT_EQ(idle.finalBoneMatrices().size(), 100u);
}

TEST(Animator, PosesTheNodeTreeIntoFinalMatrices) {
    Model model = skinnedModel();
    auto scene = makeScene(
        10, 10, {{"hips", {{0, {0, 90, 0}}, {10, {0, 110, 0}}}}, {"prop", {{0, {1, 2, 3}}}}});
    Animation clip(*scene, model);
    Animator animator(&clip);
    animator.update(0.5f); // 5 ticks: hips at y = 100, i.e. where the file put them
    const auto matrices = animator.finalBoneMatrices();
    ASSERT_EQ(matrices.size(), 100u);
    // hips has a channel; spine has none and keeps its file transform in the chain.
    EXPECT_TRUE(matricesNear(matrices[0], translation(0, 100, 0) * translation(0, -100, 0)));
    EXPECT_TRUE(matricesNear(matrices[1], translation(0, 120, 0) * translation(0, -120, 0)));
    // The clip's own bone has a zero offset, so its matrix is all zeros.
    EXPECT_TRUE(matricesNear(matrices[2], glm::mat4(0.0f)));
    for (std::size_t id = 3; id < matrices.size(); ++id)
        EXPECT_TRUE(matricesNear(matrices[id], glm::mat4(1.0f)));

    // A channel ignores its node's file transform: hips keyed 10 units lower.
    animator.update(-0.5f); // back to tick 0: hips at 90
    EXPECT_TRUE(matricesNear(animator.finalBoneMatrices()[1], translation(0, -10, 0)));
}

TEST(Animator, BoneIdsBeyondTheMatrixListAreReportedAndSkipped) {
    Model model = skinnedModel();
    model.boneCounter = 100; // the skin already used every slot
    auto scene = makeScene(10, 10, {{"prop", {{0, {1, 2, 3}}}}, {"hips", {{0, {0, 105, 0}}}}});
    ::testing::internal::CaptureStdout();
    Animation clip(*scene, model);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("bone prop has id 100"), std::string::npos) << output;
    Animator animator(&clip);
    animator.update(0.1f);
    const auto matrices = animator.finalBoneMatrices();
    EXPECT_EQ(matrices.size(), 100u);
    EXPECT_TRUE(matricesNear(matrices[0], translation(0, 5, 0))); // the others still move
}

} // namespace
} // namespace vantreval
