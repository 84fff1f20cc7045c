#include "assetgen/textures/dds_writer.h"
#include "assetgen/textures/noise.h"
#include "assetgen/textures/sky.h"
#include "assetgen/textures/surface_textures.h"
#include "render/dds_reader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace assetgen {
namespace {

TEST(SkyFaces, EdgesMeetTheirNeighboursWithoutSeams) {
    // Every edge texel of every face has a texel on another face less than a
    // texel away in direction, and the colours across edges change no more
    // than they do between neighbours on one face.
    const int size = 128;
    struct Texel {
        int face;
        glm::vec3 direction;
        glm::vec3 colour;
        glm::vec3 inward; // colour one texel further into the face
    };
    std::vector<Texel> edges;
    for (int face = 0; face < 6; ++face)
        for (int i = 1; i + 1 < size; ++i) {
            const glm::ivec2 edge[4] = {{i, 0}, {i, size - 1}, {0, i}, {size - 1, i}};
            const glm::ivec2 step[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
            for (int k = 0; k < 4; ++k) {
                const glm::vec3 d = skyDirection(face, edge[k].x, edge[k].y, size);
                const glm::ivec2 in = edge[k] + step[k];
                edges.push_back(
                    {face, d, skyColour(d), skyColour(skyDirection(face, in.x, in.y, size))});
            }
        }
    const float texelAngle = 2.0f / size; // about, near a face's edge
    float worstSeam = 0.0f, worstStep = 0.0f;
    for (const Texel& a : edges) {
        float best = 10.0f;
        glm::vec3 colour(0.0f);
        for (const Texel& b : edges)
            if (b.face != a.face) {
                const float angle =
                    std::acos(std::clamp(glm::dot(a.direction, b.direction), -1.0f, 1.0f));
                if (angle < best) best = angle, colour = b.colour;
            }
        ASSERT_LT(best, texelAngle) << "face " << a.face;
        worstSeam = std::max(worstSeam, glm::length(colour - a.colour));
        worstStep = std::max(worstStep, glm::length(a.inward - a.colour));
    }
    // No jump across an edge is larger than the sky's own steps from texel to texel.
    EXPECT_LE(worstSeam, 1.5f * worstStep);
}

TEST(SkyFaces, FacesLookAlongTheirAxesAndTheSkyIsAboveTheGround) {
    const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face)
        EXPECT_GT(glm::dot(skyDirection(face, 7, 8, 16), axes[face]), 0.99f) << face;
    // OpenGL's convention: the first row of a side face is its top.
    EXPECT_GT(skyDirection(0, 8, 0, 16).y, 0.9f * std::sqrt(0.5f));
    const glm::vec3 up = skyColour({0, 1, 0}), down = skyColour({0, -1, 0});
    EXPECT_GT(up.b, up.r); // blue overhead
    EXPECT_LT(glm::length(down), glm::length(up));
    EXPECT_GT(glm::length(skyColour(glm::normalize(glm::vec3(2, 4, 1)))),
              1.5f); // the sun, where the light comes from
}

TEST(DdsWriter, WritesEveryLevelAndTheGameReadsLevelZero) {
    FloatImage image(8, 4);
    image.fill([](int x, int y) { return glm::vec4(x / 8.0f, y / 4.0f, 0.5f, 1.0f); });
    const std::string bytes = ddsBytes(image, DxtFormat::Dxt1);
    // Levels 8x4, 4x2, 2x1, 1x1: 2 + 1 + 1 + 1 blocks of 8 bytes after the header.
    ASSERT_EQ(bytes.size(), 128u + 40u);
    std::uint32_t mipCount;
    std::memcpy(&mipCount, bytes.data() + 28, 4);
    EXPECT_EQ(mipCount, 4u);
    const auto layout = vantreval::inspectDDS(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
        bytes.size());
    EXPECT_EQ(layout.check, vantreval::DDSCheck::ok);
    EXPECT_EQ(layout.width, 8u);
    EXPECT_EQ(layout.height, 4u);
    EXPECT_EQ(layout.size, 16u);
    EXPECT_EQ(layout.format, vantreval::compressedRgbaDxt1);
    EXPECT_EQ(halfSize(image).at(0, 0), glm::vec4(1 / 16.0f, 1 / 8.0f, 0.5f, 1.0f));
}

TEST(SurfaceTextures, TileSeamlesslyAndShowDetail) {
    // Opposite edges continue into each other (compare with the jump inside the image).
    using Recipe = SurfaceTexture (*)(int);
    struct Case {
        const char* name;
        Recipe recipe;
        float spread; // least difference of the darkest and brightest r + g + b
    };
    // The lava's colours are its glow over its light colour: small numbers.
    const Case recipes[] = {{"bricks", stoneBrickWall, 0.1f}, {"flagstones", flagstoneFloor, 0.1f},
                            {"grass", grassGround, 0.1f},     {"planks", woodPlanks, 0.1f},
                            {"lava", glowingLava, 0.02f},     {"marble", veinedMarble, 0.1f}};
    for (const auto& [name, recipe, spread] : recipes) {
        const SurfaceTexture t = recipe(64);
        float wrapJump = 0.0f, innerJump = 0.0f, lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 64; ++i) {
            wrapJump += glm::length(t.colour.at(63, i) - t.colour.at(0, i)) +
                        glm::length(t.colour.at(i, 63) - t.colour.at(i, 0));
            innerJump += glm::length(t.colour.at(31, i) - t.colour.at(32, i)) +
                         glm::length(t.colour.at(i, 31) - t.colour.at(i, 32));
        }
        for (const glm::vec4& p : t.colour.pixels) {
            lo = std::min(lo, p.r + p.g + p.b);
            hi = std::max(hi, p.r + p.g + p.b);
        }
        EXPECT_LT(wrapJump, innerJump * 2.0f + 1.0f) << name;
        EXPECT_GT(hi - lo, spread) << name << " is a flat colour";
        EXPECT_EQ(t.normal.width, 64) << name;
    }
}

TEST(Noise, RepeatsWithItsPeriodAndStaysInRange) {
    for (float x = 0.0f; x < 4.0f; x += 0.37f) {
        const float a = tileFbm({x, 1.3f}, 4, 4, 9u);
        EXPECT_NEAR(a, tileFbm({x + 4.0f, 1.3f}, 4, 4, 9u), 1e-5f);
        EXPECT_NEAR(a, tileFbm({x, 5.3f}, 4, 4, 9u), 1e-5f);
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 1.0f);
    }
    EXPECT_NE(hashInts(1, 2, 3, 4u), hashInts(1, 2, 3, 5u));
}

} // namespace
} // namespace assetgen
