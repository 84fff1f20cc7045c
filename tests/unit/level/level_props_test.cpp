// The level's props, checked where the game places them: nothing solid may
// block the way by accident, and the centre pieces must fit the moat.
#include "assetgen/geometry/mesh_query.h"
#include "assetgen/geometry/prop_shapes.h"
#include "assetgen/geometry/statue_shape.h"
#include "assetgen/geometry/surface_nets.h"
#include "level/centre_geometry.h"
#include "assetgen/models/level_models.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <map>

namespace assetgen {
namespace {

using namespace vantreval::level;
namespace facts = vantreval::level;

// The collision of a model sits at its own coordinates; the highest point a
// capsule's top reaches when jumping on the island.
float highestCapsuleTop(const LevelLayout& layout) {
    const float jumpRise = facts::jumpSpeed * facts::jumpSpeed / (2.0f * facts::gravity);
    return layout.islandTop + facts::standingCentreHeight + jumpRise + facts::capsuleHeight * 0.5f +
           facts::capsuleRadius + facts::contactOffset;
}

TEST(LevelProps, DiamondFloatsOutOfReachAboveTheIsland) {
    const LevelLayout layout;
    const MeshData diamond = buildDiamond(diamondGirdleY, diamondGirdleRadius);
    EXPECT_GT(diamond.minCorner().y, highestCapsuleTop(layout));
    EXPECT_LT(glm::length(glm::vec2(diamond.maxCorner().x, diamond.maxCorner().z)),
              layout.islandRadius);
    // It spins about y, so it must be centred on that axis.
    const glm::vec3 centre = (diamond.minCorner() + diamond.maxCorner()) * 0.5f;
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-4f);
}

TEST(LevelProps, KeyIsCentredAboutSixTenthsLongAndHidesInTheIsland) {
    const LevelLayout layout;
    const MeshData key = buildKey();
    const glm::vec3 lo = key.minCorner(), hi = key.maxCorner();
    EXPECT_NEAR(hi.x - lo.x, 0.6f, 0.02f);
    EXPECT_NEAR((hi.x + lo.x) * 0.5f, 0.0f, 0.02f);
    EXPECT_LT(hi.y - lo.y, 0.3f);
    // Its collision at the origin lies inside the island, below the walked-on top.
    EXPECT_LT(hi.y, layout.islandTop);
    EXPECT_LT(glm::length(glm::vec2(hi.x, hi.z)), layout.islandRadius);
}

TEST(LevelProps, IslandBridgeAndGroundFitTheMoat) {
    const LevelLayout layout;
    const MeshData island = buildIsland(layout);
    EXPECT_FLOAT_EQ(surfaceBelow(island, 0.5f, -0.7f, 10.0f).value_or(-99.0f), layout.islandTop);
    EXPECT_LT(island.minCorner().y, -layout.pitDepth);
    EXPECT_NEAR(island.maxCorner().x, layout.islandRadius, 1e-4f);

    // The deck runs from the island over the moat onto the floor, at deck height.
    const BridgeMeshes bridge = buildBridge(layout);
    for (float along = layout.islandRadius - 0.4f; along < layout.moatOuterRadius + 0.9f;
         along += 0.5f) {
        const glm::vec2 p = layout.bridgeDirection * along;
        EXPECT_FLOAT_EQ(surfaceBelow(bridge.deck, p.x, p.y, 5.0f).value_or(-99.0f),
                        layout.bridgeDeckTop)
            << along;
    }
    // Nothing of the frame stands in the walking width above the deck.
    const glm::vec2 mid =
        layout.bridgeDirection * ((layout.islandRadius + layout.moatOuterRadius) * 0.5f);
    const float centreY = layout.bridgeDeckTop + facts::standingCentreHeight;
    const glm::vec2 side(-layout.bridgeDirection.y, layout.bridgeDirection.x);
    for (float across : {-0.8f, 0.0f, 0.8f}) {
        const glm::vec2 p = mid + side * across;
        const float half = facts::capsuleHeight * 0.5f;
        EXPECT_GE(
            distanceToSegment(bridge.frame, {p.x, centreY - half, p.y}, {p.x, centreY + half, p.y}),
            facts::capsuleRadius)
            << across;
    }

    // The ground plane has the same hole as the maze floor.
    const MeshData ground = buildGroundPlane(layout, 100.0f, 4.0f);
    EXPECT_FALSE(surfaceBelow(ground, 4.5f, 0.0f, 1.0f));
    EXPECT_FALSE(surfaceBelow(ground, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(surfaceBelow(ground, 7.0f, 0.0f, 1.0f).value_or(-99.0f), 0.0f);
    EXPECT_FLOAT_EQ(surfaceBelow(ground, -60.0f, 80.0f, 1.0f).value_or(-99.0f), 0.0f);
}

TEST(LevelProps, LavaLandsInTheMoatWhereTheGameDrawsIt) {
    const LevelLayout layout;
    MeshData lava = buildLavaSurface(layout);
    lava.transform(lavaModelFromWorld());
    // As drawn: S(0.45) * T(0, 0, -2.5).
    const glm::mat4 drawn = glm::scale(glm::mat4(1.0f), glm::vec3(0.45f)) *
                            glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -2.5f));
    lava.transform(drawn);
    float inner = 1e9f, outer = 0.0f;
    for (const glm::vec3& p : lava.positions) {
        const float r = glm::length(glm::vec2(p.x, p.z));
        inner = std::min(inner, r);
        outer = std::max(outer, r);
        EXPECT_NEAR(p.y, layout.lavaLevel, 0.1f);
    }
    EXPECT_LE(inner, layout.islandRadius);
    EXPECT_GE(outer, layout.moatOuterRadius);
    EXPECT_LT(outer, layout.moatOuterRadius + 0.2f);
    EXPECT_GT(layout.lavaLevel, -layout.pitDepth);
}

TEST(LevelProps, StatueStandsUprightWhenDrawnAndFacesTheMoat) {
    const MeshData statue = buildStatue(0.04f); // coarser than shipped; same shape
    ASSERT_GT(statue.triangleCount(), 1000u);
    // statueMatrix = T(11, 0, 0) * S(0.025) * R(270 degrees, x)
    const glm::mat4 drawn = glm::translate(glm::mat4(1.0f), glm::vec3(11.0f, 0.0f, 0.0f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(0.025f)) *
                            glm::rotate(glm::mat4(1.0f), 4.712389f, glm::vec3(1.0f, 0.0f, 0.0f));
    MeshData world = statue;
    world.transform(drawn);
    const glm::vec3 lo = world.minCorner(), hi = world.maxCorner();
    EXPECT_NEAR(lo.y, 0.0f, 0.05f); // on the floor
    EXPECT_GT(hi.y, 2.0f);          // taller than the player
    EXPECT_LT(hi.y, 2.6f);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 11.0f, 0.3f);
    // The sword, in front of the figure, points towards the moat (-x).
    const glm::vec3 swordGuard =
        glm::vec3(drawn * statueModelFromFigure() * glm::vec4(0.0f, 1.21f, 0.3f, 1.0f));
    EXPECT_LT(swordGuard.x, 11.0f);
    EXPECT_NEAR(swordGuard.y, 1.21f, 1e-3f);
}

TEST(SurfaceNets, SphereComesOutClosedRoundAndFacingOut) {
    const float radius = 0.7f;
    const MeshData sphere =
        meshSurface([&](const glm::vec3& p) { return glm::length(p) - radius; }, glm::vec3(-1.0f),
                    glm::vec3(1.0f), 0.1f, [](const glm::vec3& p) { return glm::vec2(p.x, p.y); });
    ASSERT_GT(sphere.triangleCount(), 100u);
    for (std::size_t i = 0; i < sphere.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(sphere.positions[i]), radius, 0.03f);
        EXPECT_GT(glm::dot(sphere.normals[i], glm::normalize(sphere.positions[i])), 0.95f);
    }
    for (std::size_t i = 0; i < sphere.indices.size(); i += 3) {
        const glm::vec3 a = sphere.positions[sphere.indices[i]],
                        b = sphere.positions[sphere.indices[i + 1]],
                        c = sphere.positions[sphere.indices[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << i / 3;
    }
    // Closed: every edge is shared by exactly two triangles.
    std::map<std::pair<unsigned, unsigned>, int> edges;
    for (std::size_t i = 0; i < sphere.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            unsigned a = sphere.indices[i + k], b = sphere.indices[i + (k + 1) % 3];
            edges[{std::min(a, b), std::max(a, b)}]++;
        }
    for (const auto& [edge, count] : edges)
        ASSERT_EQ(count, 2);
}

} // namespace
} // namespace assetgen
