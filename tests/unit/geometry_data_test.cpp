/*
 * Builds one box with three different edge lengths, so that a swapped axis shows up, and checks
 * its positions, normals, texture coordinates and index order against each other. The vertices
 * come in fours, one group per face, so dividing a vertex number by 4 gives its face. The
 * remaining tests pin how the normal matrix and the lights treat ordinary input and input with no
 * finite answer. No state passes from one test to the next.
 */
#include "render/geometry.h"
#include "render/geometry_data.h"
#include "render/lights.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace vantreval {
namespace {

TEST(BoxGeometry, TwentyFourVerticesOnTheBoxSurfaceWithOutwardTriangles) {
    const GeometryData box = createBoxGeometry(1, 2, 3);
    ASSERT_EQ(box.positions.size(), 24u);
    ASSERT_EQ(box.normals.size(), 24u);
    ASSERT_EQ(box.uvs.size(), 24u);
    ASSERT_EQ(box.indices.size(), 36u);

    // An inward normal would fail the dot product: the corner at z = 1.5 with normal (0, 0, -1)
    // gives -1.5, not 1.5.
    for (std::size_t v = 0; v < 24; ++v) {
        EXPECT_EQ(glm::abs(box.positions[v]), glm::vec3(0.5f, 1.0f, 1.5f)) << v;
        EXPECT_FLOAT_EQ(glm::length(box.normals[v]), 1.0f);
        // The corner lies on the face its normal points out of.
        EXPECT_FLOAT_EQ(glm::dot(box.positions[v], box.normals[v]),
                        glm::dot(glm::vec3(0.5f, 1.0f, 1.5f), glm::abs(box.normals[v])));
    }
    for (std::size_t t = 0; t < 12; ++t) {
        const std::uint32_t* tri = &box.indices[3 * t];
        EXPECT_EQ(tri[0] / 4, tri[1] / 4); // one face per triangle
        EXPECT_EQ(tri[0] / 4, tri[2] / 4);
        const glm::vec3 a = box.positions[tri[0]], b = box.positions[tri[1]],
                        c = box.positions[tri[2]];
        // Counter-clockwise seen from outside: the winding normal is the face normal.
        EXPECT_EQ(glm::normalize(glm::cross(b - a, c - a)), box.normals[tri[0]]) << t;
    }
    const std::uint32_t firstFace[] = {0, 1, 2, 2, 3, 0};
    EXPECT_TRUE(std::equal(firstFace, firstFace + 6, box.indices.begin()));
    EXPECT_EQ(box.normals[0], glm::vec3(0, 0, 1));
    EXPECT_EQ(box.positions[0], glm::vec3(-0.5f, -1.0f, 1.5f));
    EXPECT_EQ(box.positions[4], glm::vec3(0.5f, -1.0f, -1.5f));

    for (std::size_t face = 0; face < 6; ++face) {
        const glm::vec2 expected[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The modulo turns the list by one place: vertex 16 takes entry 3, and vertex 17 takes
        // entry 0, which is (0, 0).
        for (std::size_t v = 0; v < 4; ++v) {
            // The top face (16-19) starts at (0, 1).
            const glm::vec2 uv = face == 4 ? expected[(v + 3) % 4] : expected[v];
            EXPECT_EQ(box.uvs[4 * face + v], uv) << face << " " << v;
        }
    }
}

TEST(NormalMatrix, IsTheInverseTransposeOfTheModelMatrix) {
    const glm::mat4 stretched = glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, 1));
    const glm::mat3 normals = normalMatrix(glm::translate(stretched, glm::vec3(5, 6, 7)));
    EXPECT_EQ(normals, glm::mat3(glm::vec3(0.5f, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)));

    // A scale of zero leaves no inverse, and the division by a zero determinant must show as a
    // non-finite entry.
    const glm::mat3 flat = normalMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(1, 0, 1)));
    EXPECT_FALSE(std::isfinite(flat[1][1]));
}

TEST(Lights, DirectionalLightKeepsAUnitDirection) {
    const DirectionalLight light({1, 0.5f, 0.25f}, {0, -2, 0});
    EXPECT_EQ(light.direction, glm::vec3(0, -1, 0));
    EXPECT_EQ(light.color, glm::vec3(1, 0.5f, 0.25f));
    // A zero vector has no direction to normalise, so the result is not finite.
    EXPECT_FALSE(std::isfinite(DirectionalLight({1, 1, 1}, glm::vec3(0)).direction.x));

    const PointLight point({1, 1, 1}, {1, 2, 3}, {1, 0.4f, 0.1f});
    EXPECT_EQ(point.attenuation, glm::vec3(1, 0.4f, 0.1f));
}

} // namespace
} // namespace vantreval
