/*
 * Cooks a unit square and several unfit inputs, checking bounds and face normals of the usable
 * mesh and a null result for the rest.
 */
#include "physics/triangle_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantreval {
namespace {

const std::vector<float> square{0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};

TEST(TriangleMesh, CooksTrianglesWithBoundsAndFaceNormals) {
    auto mesh = cookTriangleMesh(square, {0, 2, 1, 0, 3, 2, 7}); // trailing index ignored
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangleCount(), 2u);
    EXPECT_EQ(mesh->boundsMin(), glm::vec3(0, 0, 0));
    EXPECT_EQ(mesh->boundsMax(), glm::vec3(1, 0, 1));
    // Corners 0, 2, 1 give edges (1,0,1) and (1,0,0), whose cross product is (0,1,0): the winding
    // makes the face point up.
    EXPECT_EQ(mesh->faceNormal(0), glm::vec3(0, 1, 0));
}

TEST(TriangleMesh, RefusesDataThatCannotBeCollidedWith) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> positions;
        std::vector<unsigned int> indices;
    };
    // The square has vertices 0 to 3, so index 4 is the first one out of range.
    for (const Case& c :
         {Case{"no triangles", square, {}}, Case{"two indices", square, {0, 1}},
          Case{"index out of range", square, {0, 1, 4}}, Case{"no positions", {}, {0, 1, 2}},
          Case{"not a number", {0, 0, 0, 1, nan, 0, 1, 0, 1}, {0, 1, 2}}})
        EXPECT_EQ(cookTriangleMesh(c.positions, c.indices), nullptr) << c.what;
}

} // namespace
} // namespace vantreval
