/*
 * Answers height and distance questions about a mesh by testing its triangles one after another,
 * with no search structure, so the cost grows with the triangle count. The height query works on
 * the triangles' projection into the xz plane, while the segment query samples points and passes
 * each to closestPointOnTriangle. Neither looks at winding or normals, so triangles count from
 * both sides.
 */
#include "assetgen/geometry/mesh_query.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen {

std::optional<float> surfaceBelow(const MeshData& mesh, float x, float z, float fromY) {
    std::optional<float> best;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        // Barycentric test in the xz plane.
        const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(det) < 1e-9f) continue; // vertical triangle
        // Weights of a, b and c at (x, z). For a = (0, 0, 0), b = (4, 4, 0), c = (0, 0, 4) and the
        // point (1, 1), det is 16, the weights are 0.5, 0.25 and 0.25, and the height is 1.
        const float l1 = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
        const float l2 = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
        const float l3 = 1.0f - l1 - l2;
        // The small negative limit lets a point on an edge shared by two triangles count as a hit
        // despite rounding, so no gap opens between them.
        const float eps = -1e-5f;
        if (l1 < eps || l2 < eps || l3 < eps) continue;
        const float y = l1 * a.y + l2 * b.y + l3 * c.y;
        // A surface exactly at fromY still counts; those above it are ignored.
        if (y <= fromY && (!best || y > *best)) best = y;
    }
    return best;
}

glm::vec3 closestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c) {
    // Region tests on the triangle's Voronoi regions.
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    // d1 to d6 are the dot products of ab and ac with the vectors from a, b and c to p. Their
    // signs tell which corner or edge region holds p, and the tests return at the first match.
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the fraction along the edge.
    // With ab = (4, 0, 0) and p above x = 1, d1 = 4 and d3 = -12, giving 0.25.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Here p projects inside the triangle; va, vb and vc are proportional to the weights of a, b
    // and c, and dividing by their sum makes them add up to 1.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

float distanceToSegment(const MeshData& mesh, const glm::vec3& a, const glm::vec3& b, float step) {
    const float length = glm::length(b - a);
    // Rounding up keeps the spacing at or below `step`, which must be positive: length 0.12 with
    // step 0.05 gives 3 intervals of 0.04. At least one interval avoids dividing by zero when a
    // equals b.
    const int samples = std::max(1, static_cast<int>(std::ceil(length / step)));
    // Stays infinite for a mesh without triangles. Otherwise sampling can only overstate the true
    // distance, by at most half the sample spacing.
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& p0 = mesh.positions[mesh.indices[i]];
        const glm::vec3& p1 = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& p2 = mesh.positions[mesh.indices[i + 2]];
        for (int s = 0; s <= samples; ++s) {
            const glm::vec3 p = glm::mix(a, b, static_cast<float>(s) / static_cast<float>(samples));
            best = std::min(best, glm::length(p - closestPointOnTriangle(p, p0, p1, p2)));
        }
    }
    return best;
}

} // namespace assetgen
