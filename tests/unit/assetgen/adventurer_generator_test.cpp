// The generated adventurer: body proportions, skin weights, the walk's planted
// feet and both loops, and the skin texture file.
#include "assetgen/character/adventurer.h"
#include "assetgen/character/body_mesh.h"
#include "assetgen/character/clips.h"
#include "assetgen/character/skeleton.h"
#include "assetgen/character/skin_texture.h"
#include "render/dds_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>

namespace assetgen::character {
namespace {

TEST(AdventurerMesh, IsAHumanSizedFigureStandingOnTheOriginFacingPlusZ) {
    const SkinnedMesh mesh = buildAdventurerMesh();
    // Three indices make a triangle, and triangleParts has to hold one entry for each of them.
    const std::size_t triangles = mesh.indices.size() / 3;
    EXPECT_GE(triangles, 2000u);
    EXPECT_LE(triangles, 8000u);
    EXPECT_EQ(mesh.triangleParts.size(), triangles);

    // The bounds start inside out, so the first vertex replaces both corners whatever its
    // position.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const SkinVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    EXPECT_NEAR(low.y, 0.0f, 0.05f);
    EXPECT_GE(high.y - low.y, 180.0f);
    EXPECT_LE(high.y - low.y, 200.0f);
    EXPECT_NEAR(low.x, -high.x, 0.01f); // left and right mirror each other
    // Toes and nose point to +Z: the figure reaches further forward than back.
    EXPECT_GT(high.z, -low.z + 5.0f);

    for (const SkinVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
    }
}

TEST(AdventurerMesh, EveryVertexHasOneToFourInfluencesSummingToOne) {
    const SkinnedMesh mesh = buildAdventurerMesh();
    const int boneCount = static_cast<int>(adventurerSkeleton().size());
    EXPECT_GE(boneCount, 20);
    EXPECT_LE(boneCount, 40);
    std::vector<int> used(boneCount, 0);
    for (const SkinVertex& v : mesh.vertices) {
        float sum = 0.0f;
        // The first slot must be filled, which gives each vertex at least one influence; the later
        // slots may be empty.
        ASSERT_GE(v.bones[0], 0);
        for (int k = 0; k < 4; ++k) {
            // A negative bone index marks an empty slot, and its weight must then be exactly zero,
            // not merely small.
            if (v.bones[k] < 0) {
                EXPECT_EQ(v.weights[k], 0.0f);
                continue;
            }
            // Has to stop the test, not just report: the index is used on the vector two lines
            // further down.
            ASSERT_LT(v.bones[k], boneCount);
            EXPECT_GT(v.weights[k], 0.0f);
            ++used[v.bones[k]];
            sum += v.weights[k];
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
    }
    // Every bone moves some skin, so every bone is a skin bone in the file.
    for (int b = 0; b < boneCount; ++b)
        EXPECT_GT(used[b], 0) << adventurerSkeleton()[b].name;
}

TEST(AdventurerMesh, BindPoseSkinningLeavesVerticesInPlace) {
    const SkinnedMesh mesh = buildAdventurerMesh();
    // In the bind pose a bone's global transform and its inverse bind matrix cancel out, so
    // weights that sum to one give each vertex back its own position. A wrong offset for a single
    // bone shows up as vertices that moved.
    const std::vector<glm::vec3> skinned = skinPositions(mesh, skinningMatrices(bindPose()));
    for (std::size_t i = 0; i < skinned.size(); ++i)
        ASSERT_LT(glm::length(skinned[i] - mesh.vertices[i].position), 1e-3f);
}

// Gives the largest distance between matching columns of the two poses' global matrices. Columns 0
// to 2 are a bone's axes and column 3 is its position, so both turns and shifts count: a pure turn
// by 90 degrees moves an axis by about 1.41, a shift by 3 units gives 3. Globals are compared, so
// a turn high in the skeleton also shows in the positions of the bones below it. Both poses need
// the same number of bones.
float worstDifference(const Pose& a, const Pose& b) {
    float worst = 0.0f;
    const auto ga = globalTransforms(a), gb = globalTransforms(b);
    for (std::size_t i = 0; i < ga.size(); ++i)
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, glm::length(ga[i][c] - gb[i][c]));
    return worst;
}

TEST(AdventurerClips, LoopWithoutASeamAndMoveInBetween) {
    for (const ClipDef& clip : {walkClip(), idleClip()}) {
        SCOPED_TRACE(clip.name);
        EXPECT_LT(worstDifference(clip.pose(0.0f), clip.pose(1.0f)), 1e-3f);
        const float step = 1.0f / static_cast<float>(clip.keyIntervals);
        // Looks a hundredth of a key interval before the end, which finds a jump that equal poses
        // at 0 and 1 would hide. With 30 intervals that is phase 0.99967.
        EXPECT_LT(worstDifference(clip.pose(1.0f - step * 0.01f), clip.pose(0.0f)), 0.1f);
        // A clip that stood still would pass both checks above, so the middle has to differ
        // clearly from the start.
        EXPECT_GT(worstDifference(clip.pose(0.0f), clip.pose(0.5f)), 1.0f);
        // A whole number of ticks per key keeps the file's times exact.
        const float ticks = clip.seconds * ticksPerSecond;
        EXPECT_FLOAT_EQ(ticks, std::round(ticks));
    }
}

TEST(AdventurerClips, WalkingFootStaysOnTheGroundWhilePlanted) {
    // Moving forward at the walking speed, the ball of a planted foot must
    // not slide: its world position stays where it touched down.
    const ClipDef walk = walkClip();
    for (const std::string side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        const int toe = boneIndex(side + "ToeBase");
        bool planted = false;
        glm::vec3 touchdown(0.0f);
        float worstSlide = 0.0f, lowestBall = 1e9f, highestSwing = 0.0f;
        const int samples = 400;
        for (int i = 0; i <= 2 * samples; ++i) { // two cycles, so each stance is seen whole
            // phase runs on through the second cycle while the pose takes its fraction: i = 600
            // gives phase 1.5, the pose at 0.5 and a body that has walked for one and a half
            // cycles.
            const float phase = static_cast<float>(i) / samples;
            const float seconds = phase * walk.seconds;
            const glm::vec3 ball =
                glm::vec3(globalTransforms(walk.pose(phase - std::floor(phase)))[toe][3]);
            // The clip walks on the spot, so the way covered is added here. A planted ball has to
            // move back in the clip as fast as the body advances for this sum to stay constant.
            const glm::vec3 world = ball + glm::vec3(0, 0, walkSpeedCm * seconds);
            const bool down = walkFootPlanted(side, phase - std::floor(phase));
            if (down && !planted) touchdown = world;
            // The distance is taken in three dimensions, so a planted foot that lifts or sinks
            // counts as sliding too.
            if (down && planted) worstSlide = std::max(worstSlide, glm::length(world - touchdown));
            if (down)
                lowestBall = std::min(lowestBall, ball.y);
            else
                highestSwing = std::max(highestSwing, ball.y);
            planted = down;
        }
        EXPECT_LT(worstSlide, 0.5f);
        // The lowest planted height must equal the joint's height in the skeleton: lower would
        // push the sole into the ground, higher would let it float.
        EXPECT_NEAR(lowestBall, adventurerSkeleton()[toe].joint.y, 0.01f);
        EXPECT_GT(highestSwing, lowestBall + 5.0f); // the swinging foot clears the ground
    }
}

TEST(AdventurerClips, IdleKeepsBothFeetStill) {
    const ClipDef idle = idleClip();
    for (const std::string side : {"Left", "Right"}) {
        const int ankle = boneIndex(side + "Foot");
        const glm::vec3 start = glm::vec3(globalTransforms(idle.pose(0.0f))[ankle][3]);
        // Positions are compared without adding any forward motion, since the idle figure stays
        // where it is.
        for (float phase = 0.0f; phase < 1.0f; phase += 0.01f)
            EXPECT_LT(glm::length(glm::vec3(globalTransforms(idle.pose(phase))[ankle][3]) - start),
                      0.05f);
    }
}

TEST(SkinTexture, IsADxt1DdsTheGameReads) {
    const SkinnedMesh mesh = buildAdventurerMesh();
    const std::vector<std::uint8_t> pixels = paintSkinTexture(mesh);
    ASSERT_EQ(pixels.size(), std::size_t(skinTextureSize) * skinTextureSize * 4);
    const std::string dds = encodeDxt1Dds(pixels, skinTextureSize, skinTextureSize);
    // The span only borrows the string's bytes, so dds has to outlive the call.
    const vantreval::DDSLayout layout = vantreval::inspectDDS(
        std::span(reinterpret_cast<const unsigned char*>(dds.data()), dds.size()), dds.size());
    EXPECT_EQ(layout.check, vantreval::DDSCheck::ok);
    EXPECT_EQ(layout.format, vantreval::compressedRgbaDxt1);
    EXPECT_EQ(layout.width, std::uint32_t(skinTextureSize));
    EXPECT_EQ(layout.height, std::uint32_t(skinTextureSize));
    // The image data must end exactly where the file does, with nothing missing and nothing left
    // over.
    EXPECT_EQ(layout.dataOffset + layout.size, dds.size());

    // Painted, not blank: face, clothes and boots differ in colour.
    std::set<std::uint32_t> colours;
    // Steps of 4 * 37 = 148 bytes take every 37th pixel and land on its first channel each time.
    // The three colour bytes are packed into one number and alpha is left out, so differences in
    // alpha do not count as colours.
    for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4 * 37)
        colours.insert(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16);
    EXPECT_GT(colours.size(), 50u);
}

} // namespace
} // namespace assetgen::character
