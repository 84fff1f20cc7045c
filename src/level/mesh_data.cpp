/*
 * Collects triangles in parallel arrays: positions, normals and texture coordinates share one
 * index, and `indices` names three of them per triangle. Vertices go in first and the returned
 * indices are then joined into triangles, whose winding is derived from the direction they should
 * face. Boxes and cylinders are built on these calls, so they need not track the winding of each
 * face themselves.
 */
#include "level/mesh_data.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace vantreval::level {

// The three arrays must grow together, or indices would pair a position with another vertex's
// normal. The normal may have any length but zero, which cannot be normalised.
unsigned MeshData::addVertex(const glm::vec3& position, const glm::vec3& normal,
                             const glm::vec2& uv) {
    positions.push_back(position);
    normals.push_back(glm::normalize(normal));
    uvs.push_back(uv);
    return static_cast<unsigned>(positions.size() - 1);
}

void MeshData::addTriangle(unsigned a, unsigned b, unsigned c, const glm::vec3& facing) {
    // The cross product gives the side from which a, b, c run counter-clockwise. For (0,0,0),
    // (1,0,0), (1,0,1) it is (0,-1,0); with `facing` up the dot product is -1, so b and c are
    // swapped. Only the sign counts, so `facing` need not be of unit length.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::addQuad(const glm::vec3 corners[4], const glm::vec2 quadUvs[4],
                       const glm::vec3& normal) {
    // Each quad gets four vertices of its own, so neighbouring faces keep separate normals and
    // their shared edge stays sharp. The corners must run around the edge, since both triangles
    // use the diagonal from 0 to 2.
    unsigned v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = addVertex(corners[i], normal, quadUvs[i]);
    addTriangle(v[0], v[1], v[2], normal);
    addTriangle(v[0], v[2], v[3], normal);
}

void MeshData::append(const MeshData& other) {
    // Taken before the positions are added: it is the shift for the other mesh's indices. After 4
    // existing vertices, its index 0 becomes 4.
    const auto base = static_cast<unsigned>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (unsigned i : other.indices)
        indices.push_back(base + i);
}

void MeshData::transform(const glm::mat4& m) {
    // Under uneven scaling a normal moved like a position would no longer stand upright on its
    // surface. Scaling x by 2 turns the normal (1,1,0) into the direction (0.5,1,0), still at
    // right angles to the stretched edge (2,-1,0). The matrix must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (auto& p : positions)
        p = glm::vec3(m * glm::vec4(p, 1.0f));
    for (auto& n : normals)
        n = glm::normalize(normalMatrix * n);
    // A mirroring transform turns every triangle inside out; keep them facing out.
    if (glm::determinant(glm::mat3(m)) < 0.0f)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
}

glm::vec3 MeshData::minCorner() const {
    if (positions.empty()) return {};
    // Starts from a real vertex, not from zero, which would pull the origin into the bounds of a
    // mesh lying away from it.
    glm::vec3 lo = positions.front();
    for (const auto& p : positions)
        lo = glm::min(lo, p);
    return lo;
}

glm::vec3 MeshData::maxCorner() const {
    if (positions.empty()) return {};
    glm::vec3 hi = positions.front();
    for (const auto& p : positions)
        hi = glm::max(hi, p);
    return hi;
}

// `lo` must hold the smaller value on each axis; the normals are chosen by side, so exchanged
// corners would make them point inwards.
void addBox(MeshData& mesh, const glm::vec3& lo, const glm::vec3& hi, float uvScale) {
    // For each axis and side: the face's corners and uvs from the two other axes.
    for (int axis = 0; axis < 3; ++axis) {
        // The two remaining axes in cyclic order: for y (axis 1), u is z (2) and v is x (0).
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            glm::vec3 normal(0.0f);
            normal[axis] = side ? 1.0f : -1.0f;
            const float fixed = side ? hi[axis] : lo[axis];
            glm::vec3 corners[4];
            glm::vec2 uvs[4];
            const float us[4] = {lo[u], hi[u], hi[u], lo[u]};
            const float vs[4] = {lo[v], lo[v], hi[v], hi[v]};
            for (int i = 0; i < 4; ++i) {
                corners[i][axis] = fixed;
                corners[i][u] = us[i];
                corners[i][v] = vs[i];
                // Vertical faces keep y as their v coordinate so bricks stay upright.
                if (axis == 1)
                    uvs[i] = glm::vec2(corners[i].x, corners[i].z) / uvScale;
                else if (axis == 0)
                    uvs[i] = glm::vec2(corners[i].z, corners[i].y) / uvScale;
                else
                    uvs[i] = glm::vec2(corners[i].x, corners[i].y) / uvScale;
            }
            mesh.addQuad(corners, uvs, normal);
        }
    }
}

// Each segment is a flat quad whose vertices carry the radial normals at their own angles, so the
// side shades as round.
void addCylinder(MeshData& mesh, const CylinderShape& recipe) {
    const float circumference = glm::two_pi<float>() * recipe.radius;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < recipe.segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / recipe.segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / recipe.segments;
        const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0));
        const glm::vec3 d1(std::cos(a1), 0.0f, std::sin(a1));
        const glm::vec3 b0 = recipe.centre + d0 * recipe.radius;
        const glm::vec3 b1 = recipe.centre + d1 * recipe.radius;
        const glm::vec3 t0 = b0 + up * recipe.height;
        const glm::vec3 t1 = b1 + up * recipe.height;
        const float sign = recipe.inward ? -1.0f : 1.0f;
        // Arc length in texture repeats. The last segment ends at the full circumference with its
        // own vertices instead of returning to u = 0, which would squeeze the whole texture
        // backwards into one segment.
        const float u0 = circumference * static_cast<float>(i) / recipe.segments / recipe.uvScale;
        const float u1 =
            circumference * static_cast<float>(i + 1) / recipe.segments / recipe.uvScale;
        // Taken from world height, so the pattern lines up with other surfaces that map y the same
        // way.
        const float vb = recipe.centre.y / recipe.uvScale;
        const float vt = (recipe.centre.y + recipe.height) / recipe.uvScale;
        const unsigned v0 = mesh.addVertex(b0, d0 * sign, {u0, vb});
        const unsigned v1 = mesh.addVertex(b1, d1 * sign, {u1, vb});
        const unsigned v2 = mesh.addVertex(t1, d1 * sign, {u1, vt});
        const unsigned v3 = mesh.addVertex(t0, d0 * sign, {u0, vt});
        const glm::vec3 facing = (d0 + d1) * sign;
        mesh.addTriangle(v0, v1, v2, facing);
        mesh.addTriangle(v0, v2, v3, facing);
        // Caps are fans of one triangle per segment, with separate vertices because their normals
        // run along the axis; `inward` does not affect them.
        for (int cap = 0; cap < 2; ++cap) {
            if ((cap == 0 && !recipe.bottomCap) || (cap == 1 && !recipe.topCap)) continue;
            const glm::vec3 n = cap ? up : -up;
            const glm::vec3 c = recipe.centre + up * (cap ? recipe.height : 0.0f);
            const glm::vec3 p0 = cap ? t0 : b0;
            const glm::vec3 p1 = cap ? t1 : b1;
            const unsigned ci = mesh.addVertex(c, n, glm::vec2(c.x, c.z) / recipe.uvScale);
            const unsigned i0 = mesh.addVertex(p0, n, glm::vec2(p0.x, p0.z) / recipe.uvScale);
            const unsigned i1 = mesh.addVertex(p1, n, glm::vec2(p1.x, p1.z) / recipe.uvScale);
            mesh.addTriangle(ci, i0, i1, n);
        }
    }
}

} // namespace vantreval::level
