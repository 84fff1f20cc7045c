/*
 * Assembles the gem and the key from simple closed or faceted pieces. The gem is made of flat
 * facets strung between rings of points, each facet with its own vertices so that its edges stay
 * sharp. The key is a set of tori, rods and boxes that overlap inside one another and are not
 * merged. The helpers pass an outward direction to addTriangle, so the order of corners does not
 * matter, but that direction must point to the correct side.
 */
#include "assetgen/geometry/prop_shapes.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace assetgen {
namespace {

// A flat-shaded triangle: its own three vertices with the face normal.
void addFacet(MeshData& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& outwards) {
    // The three points must not lie on one line, or there is no normal to compute. `outwards` only
    // picks the sign and need not be exact.
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    if (glm::dot(n, outwards) < 0.0f) n = -n;
    auto uv = [](const glm::vec3& p) { return glm::vec2(p.x + p.y * 0.5f, p.z + p.y * 0.5f); };
    const unsigned i = mesh.addVertex(a, n, uv(a));
    const unsigned j = mesh.addVertex(b, n, uv(b));
    const unsigned k = mesh.addVertex(c, n, uv(c));
    mesh.addTriangle(i, j, k, n);
}

// A torus around the z axis (ring in the x-y plane).
void addTorus(MeshData& mesh, glm::vec3 centre, float ringRadius, float tubeRadius,
              int ringSegments, int tubeSegments) {
    // Adds a new vertex on every call and returns its index. i may equal ringSegments: the
    // position wraps round to the start while u goes on to 2, which keeps the seam clean; j and
    // tubeSegments work the same way.
    auto vertex = [&](int i, int j) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / ringSegments;
        const float b = glm::two_pi<float>() * static_cast<float>(j) / tubeSegments;
        const glm::vec3 ringDir(std::cos(a), std::sin(a), 0.0f);
        const glm::vec3 n = ringDir * std::cos(b) + glm::vec3(0.0f, 0.0f, std::sin(b));
        const glm::vec3 p = centre + ringDir * ringRadius + n * tubeRadius;
        return mesh.addVertex(
            p, n,
            {static_cast<float>(i) / ringSegments * 2.0f, static_cast<float>(j) / tubeSegments});
    };
    for (int i = 0; i < ringSegments; ++i)
        for (int j = 0; j < tubeSegments; ++j) {
            const unsigned a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1),
                           d = vertex(i, j + 1);
            // The sum of two opposite corner normals approximates the normal at the middle of the
            // patch.
            const glm::vec3 facing = mesh.normals[a] + mesh.normals[c];
            mesh.addTriangle(a, b, c, facing);
            mesh.addTriangle(a, c, d, facing);
        }
}

// A cylinder along the x axis from x0 to x1.
void addRod(MeshData& mesh, float x0, float x1, float radius, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / segments;
        const glm::vec3 n0(0.0f, std::cos(a0), std::sin(a0)), n1(0.0f, std::cos(a1), std::sin(a1));
        const unsigned a = mesh.addVertex(glm::vec3(x0, 0, 0) + n0 * radius, n0, {x0, a0});
        const unsigned b = mesh.addVertex(glm::vec3(x1, 0, 0) + n0 * radius, n0, {x1, a0});
        const unsigned c = mesh.addVertex(glm::vec3(x1, 0, 0) + n1 * radius, n1, {x1, a1});
        const unsigned d = mesh.addVertex(glm::vec3(x0, 0, 0) + n1 * radius, n1, {x0, a1});
        mesh.addTriangle(a, b, c, n0 + n1);
        mesh.addTriangle(a, c, d, n0 + n1);
        // End caps.
        for (float x : {x0, x1}) {
            // The exact comparison works because x is a copy of x0 or x1. x0 must be the smaller,
            // or both caps would face into the rod.
            const glm::vec3 n(x == x0 ? -1.0f : 1.0f, 0.0f, 0.0f);
            const unsigned ci = mesh.addVertex({x, 0, 0}, n, {0.5f, 0.5f});
            const unsigned p = mesh.addVertex(glm::vec3(x, 0, 0) + n0 * radius, n,
                                              {0.5f + n0.y * 0.5f, 0.5f + n0.z * 0.5f});
            const unsigned q = mesh.addVertex(glm::vec3(x, 0, 0) + n1 * radius, n,
                                              {0.5f + n1.y * 0.5f, 0.5f + n1.z * 0.5f});
            mesh.addTriangle(ci, p, q, n);
        }
    }
}

} // namespace

MeshData buildDiamond(float girdleY, float girdleRadius) {
    MeshData mesh;
    mesh.name = "diamond";
    mesh.material = "diamond";
    const int sides = 8;
    // All proportions follow the girdle radius. For radius 1 and girdleY 10, the apex lies at 8.7,
    // the girdle's upper edge at 10.06 and the table at 10.51.
    const float tableRadius = girdleRadius * 0.55f;
    const float crownHeight = girdleRadius * 0.45f;
    const float pavilionDepth = girdleRadius * 1.3f;
    const float girdleThickness = girdleRadius * 0.06f;
    const glm::vec3 apex(0.0f, girdleY - pavilionDepth, 0.0f);
    const glm::vec3 tableCentre(0.0f, girdleY + girdleThickness + crownHeight, 0.0f);
    // `turn` shifts the ring by a fraction of one step between points. There are 16 points, so 0.5
    // means 11.25 degrees.
    auto ring = [&](float radius, float y, float turn) {
        std::vector<glm::vec3> points;
        for (int i = 0; i < sides * 2; ++i) {
            const float a = glm::two_pi<float>() * (static_cast<float>(i) + turn) / (sides * 2);
            points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
        }
        return points;
    };
    // The half-step turn puts table[i] midway between upper[i] and upper[i + 1], so the crown
    // closes as a zigzag of alternating triangles.
    const auto table = ring(tableRadius, tableCentre.y, 0.5f);
    const auto upper = ring(girdleRadius, girdleY + girdleThickness, 0.0f);
    const auto lower = ring(girdleRadius, girdleY, 0.0f);
    const int n = sides * 2;
    for (int i = 0; i < n; ++i) {
        // Wrapping back to point 0 makes the last slice reuse the first points exactly, so the gem
        // closes without a crack. 16 slices of 6 facets give 96 triangles.
        const int j = (i + 1) % n;
        // Subtracting the girdle height leaves a nearly horizontal direction. Without it, a gem
        // high above the origin would give one pointing almost straight up, which could turn the
        // girdle and pavilion facets the wrong way.
        const glm::vec3 out =
            glm::normalize(glm::vec3((upper[i] + upper[j]) * 0.5f - glm::vec3(0, girdleY, 0)));
        addFacet(mesh, tableCentre, table[i], table[j], {0, 1, 0});             // table
        addFacet(mesh, table[i], upper[j], table[j], out + glm::vec3(0, 1, 0)); // star facets
        addFacet(mesh, table[i], upper[i], upper[j], out + glm::vec3(0, 0.6f, 0));
        addFacet(mesh, upper[i], lower[i], lower[j], out); // girdle
        addFacet(mesh, upper[i], lower[j], upper[j], out);
        addFacet(mesh, lower[i], apex, lower[j], out - glm::vec3(0, 1, 0)); // pavilion
    }
    return mesh;
}

MeshData buildKey() {
    MeshData mesh;
    mesh.name = "key";
    mesh.material = "gold";
    // Bow: a ring at the left end, with a smaller inner ring for detail.
    addTorus(mesh, {-0.2f, 0.0f, 0.0f}, 0.075f, 0.025f, 32, 12);
    // Its outer edge is at 0.047 from the centre and the big ring's inner edge at 0.05, so a
    // narrow groove stays between them.
    addTorus(mesh, {-0.2f, 0.0f, 0.0f}, 0.035f, 0.012f, 20, 8);
    // Collar between bow and shaft, the shaft, and a tip.
    addRod(mesh, -0.13f, 0.3f, 0.02f, 16);
    addRod(mesh, -0.125f, -0.095f, 0.032f, 16);
    addRod(mesh, 0.05f, 0.07f, 0.028f, 16);
    // Bit: teeth of different lengths below the shaft's end.
    const float teeth[][3] = {
        {0.17f, 0.21f, 0.11f}, {0.21f, 0.24f, 0.07f}, {0.24f, 0.28f, 0.12f}, {0.28f, 0.3f, 0.09f}};
    for (const auto& t : teeth)
        addBox(mesh, {t[0], -t[2], -0.012f}, {t[1], -0.01f, 0.012f}, 0.25f);
    return mesh;
}

} // namespace assetgen
