/*
 * Expands a fixed table of six faces, written as corner signs, into flat vertex and index lists.
 * Positions, normals and texture coordinates grow in step, so one index addresses the same vertex
 * in all three.
 */
#include "render/geometry_data.h"

namespace vantreval {

GeometryData createBoxGeometry(float width, float height, float depth) {
    struct Face {
        glm::vec3 corners[4]; // signs of x, y, z
        glm::vec3 normal;
        glm::vec2 uvs[4];
    };
    constexpr glm::vec2 cornerUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Face faces[6] = {
        {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
         {0, 0, 1},
         {cornerUvs[0], cornerUvs[1], cornerUvs[2], cornerUvs[3]}},
        {{{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
         {0, 0, -1},
         {cornerUvs[0], cornerUvs[1], cornerUvs[2], cornerUvs[3]}},
        {{{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},
         {1, 0, 0},
         {cornerUvs[0], cornerUvs[1], cornerUvs[2], cornerUvs[3]}},
        {{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
         {-1, 0, 0},
         {cornerUvs[0], cornerUvs[1], cornerUvs[2], cornerUvs[3]}},
        // The top face's texture starts at its far-left corner.
        {{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
         {0, 1, 0},
         {cornerUvs[3], cornerUvs[0], cornerUvs[1], cornerUvs[2]}},
        {{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
         {0, -1, 0},
         {cornerUvs[0], cornerUvs[1], cornerUvs[2], cornerUvs[3]}},
    };

    // Corner signs are -1 or 1, so half the size is the right factor: a width of 2 puts x at -1
    // and 1. Sizes must be positive, since a negative one mirrors corners but not normals.
    const glm::vec3 half(width / 2, height / 2, depth / 2);
    GeometryData data;
    for (std::uint32_t f = 0; f < 6; ++f) {
        for (int v = 0; v < 4; ++v) {
            data.positions.push_back(faces[f].corners[v] * half);
            data.normals.push_back(faces[f].normal);
            data.uvs.push_back(faces[f].uvs[v]);
        }
        // Face 2 starts at vertex 8 and gets 8, 9, 10 and 10, 11, 8: two triangles sharing a
        // diagonal. Both follow the table's corner order, so that order decides the winding.
        const std::uint32_t first = 4 * f;
        data.indices.insert(data.indices.end(),
                            {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    return data;
}

} // namespace vantreval
