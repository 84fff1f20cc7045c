/*
 * Turns a signed distance function into a triangle mesh by the surface nets method. It first
 * samples the function on a regular grid, then puts one vertex in each cell where the sign
 * changes, and last joins the four cells around each crossed grid edge with a quad. The passes
 * depend on this order, because the quads look up the vertex numbers stored by the second pass. In
 * all of them a value below zero means inside and zero itself counts as outside.
 */
#include "assetgen/geometry/surface_nets.h"

#include <array>
#include <cmath>
#include <thread>

namespace assetgen {

MeshData meshSurface(const DistanceFunction& distance, const glm::vec3& lo, const glm::vec3& hi,
                     float cell, const std::function<glm::vec2(const glm::vec3&)>& uvOf) {
    // One more sample than cells. An extent of 1 with cell 0.3 rounds up to 4 cells and 5 samples,
    // the last at 1.2, so the grid may reach past `hi` but does not stop short of it.
    const glm::ivec3 n = glm::ivec3(glm::ceil((hi - lo) / cell)) + 1; // sample points per axis
    auto sampleIndex = [&](int x, int y, int z) {
        // x runs fastest, then y, then z: for n = (5, 4, 3), the sample (1, 2, 1) is at (1 * 4 +
        // 2) * 5 + 1 = 31.
        return (static_cast<std::size_t>(z) * n.y + y) * n.x + x;
    };
    auto position = [&](int x, int y, int z) { return lo + glm::vec3(x, y, z) * cell; };

    // Sample the field, one slab of z per worker.
    std::vector<float> field(static_cast<std::size_t>(n.x) * n.y * n.z);
    {
        const int workers = 2;
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w)
            threads.emplace_back([&, w] {
                // The workers take alternate z layers, so they write to different elements and
                // need no lock. `distance` is called from both threads at once and must allow
                // that.
                for (int z = w; z < n.z; z += workers)
                    for (int y = 0; y < n.y; ++y)
                        for (int x = 0; x < n.x; ++x)
                            field[sampleIndex(x, y, z)] = distance(position(x, y, z));
            });
        // Both workers must finish before the field is read below.
        for (auto& t : threads)
            t.join();
    }

    // One vertex per cell that the surface crosses.
    MeshData mesh;
    // Holds the vertex number of each cell under the index of its lowest corner, or -1 for none.
    // It is as large as the sample grid so that sampleIndex serves both.
    std::vector<int> cellVertex(static_cast<std::size_t>(n.x) * n.y * n.z, -1);
    // Pairs of cell corners joined by an edge. Bits 0, 1 and 2 of a corner number are its x, y and
    // z offsets, so the three groups of four run along x, y and z.
    static const std::array<std::array<int, 2>, 12> edges = {{{0, 1},
                                                              {2, 3},
                                                              {4, 5},
                                                              {6, 7},
                                                              {0, 2},
                                                              {1, 3},
                                                              {4, 6},
                                                              {5, 7},
                                                              {0, 4},
                                                              {1, 5},
                                                              {2, 6},
                                                              {3, 7}}};
    for (int z = 0; z + 1 < n.z; ++z)
        for (int y = 0; y + 1 < n.y; ++y)
            for (int x = 0; x + 1 < n.x; ++x) {
                float d[8];
                glm::vec3 p[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    const int cx = x + (c & 1), cy = y + ((c >> 1) & 1), cz = z + ((c >> 2) & 1);
                    d[c] = field[sampleIndex(cx, cy, cz)];
                    p[c] = position(cx, cy, cz);
                    inside += d[c] < 0.0f;
                }
                // Past this test the corners have mixed signs, so at least one edge is crossed and
                // `count` cannot be zero.
                if (inside == 0 || inside == 8) continue;
                glm::vec3 sum(0.0f);
                int count = 0;
                for (const auto& e : edges) {
                    const float a = d[e[0]], b = d[e[1]];
                    if ((a < 0.0f) == (b < 0.0f)) continue;
                    // Linear estimate of where the distance is zero: a = -1 and b = 3 give 0.25 of
                    // the way. The signs differ, so a - b is not zero.
                    sum += glm::mix(p[e[0]], p[e[1]], a / (a - b));
                    ++count;
                }
                const glm::vec3 v = sum / static_cast<float>(count);
                const float h = cell * 0.5f;
                // Central differences over half a cell each way. The distance grows outwards, so
                // this points out of the solid; its length does not matter because it is
                // normalised.
                const glm::vec3 gradient(
                    distance(v + glm::vec3(h, 0, 0)) - distance(v - glm::vec3(h, 0, 0)),
                    distance(v + glm::vec3(0, h, 0)) - distance(v - glm::vec3(0, h, 0)),
                    distance(v + glm::vec3(0, 0, h)) - distance(v - glm::vec3(0, 0, h)));
                const glm::vec3 normal =
                    glm::length(gradient) > 0.0f ? glm::normalize(gradient) : glm::vec3(0, 1, 0);
                cellVertex[sampleIndex(x, y, z)] =
                    static_cast<int>(mesh.addVertex(v, normal, uvOf(v)));
            }

    // One quad per grid edge with a sign change, joining the four cells around it.
    for (int z = 1; z + 1 < n.z; ++z)
        for (int y = 1; y + 1 < n.y; ++y)
            for (int x = 1; x + 1 < n.x; ++x) {
                const float here = field[sampleIndex(x, y, z)];
                for (int axis = 0; axis < 3; ++axis) {
                    glm::ivec3 next(x, y, z);
                    next[axis] += 1;
                    const float there = field[sampleIndex(next.x, next.y, next.z)];
                    if ((here < 0.0f) == (there < 0.0f)) continue;
                    // The four cells sharing this edge, around it in order.
                    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                    glm::ivec3 corners[4];
                    // Visits the offsets (-1, -1), (0, -1), (0, 0) and (-1, 0) in u and v, a
                    // closed walk, so the two triangles below form a quad that does not cross
                    // itself.
                    for (int k = 0; k < 4; ++k) {
                        corners[k] = glm::ivec3(x, y, z);
                        corners[k][u] -= (k == 0 || k == 3) ? 1 : 0;
                        corners[k][v] -= (k == 0 || k == 1) ? 1 : 0;
                    }
                    int ids[4];
                    bool complete = true;
                    for (int k = 0; k < 4; ++k) {
                        ids[k] = cellVertex[sampleIndex(corners[k].x, corners[k].y, corners[k].z)];
                        // Keeps a -1 from being cast to a huge unsigned index.
                        complete = complete && ids[k] >= 0;
                    }
                    if (!complete) continue;
                    // Face outwards: along the edge, from inside to outside.
                    glm::vec3 facing(0.0f);
                    // The sign points from the inside sample to the outside one, and addTriangle
                    // swaps corners where needed, so the walk above need not depend on the
                    // direction of the crossing.
                    facing[axis] = here < 0.0f ? 1.0f : -1.0f;
                    const auto a = static_cast<unsigned>(ids[0]), b = static_cast<unsigned>(ids[1]);
                    const auto c = static_cast<unsigned>(ids[2]), e = static_cast<unsigned>(ids[3]);
                    mesh.addTriangle(a, b, c, facing);
                    mesh.addTriangle(a, c, e, facing);
                }
            }
    return mesh;
}

} // namespace assetgen
