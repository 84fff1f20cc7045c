/*
 * Builds the meshes around the goal from a LevelLayout: the ground with its round hole, the
 * island's column, the bridge and the rippled lava. Each builder returns new mesh data and keeps
 * no state, so they can be called in any order. They fit together only through the layout's radii
 * and the small overlaps added to them. The bridge is laid out along its own x axis and each box
 * is then turned to bridgeDirection.
 */
#include "level/centre_geometry.h"

#include "level/maze_geometry.h"
#include "level/noise.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace vantreval::level {
namespace {

constexpr int ringSegments = 96;

void addFlatRect(MeshData& mesh, glm::vec2 lo, glm::vec2 hi, float y, float uvTile) {
    const glm::vec3 corners[4] = {
        {lo.x, y, lo.y}, {hi.x, y, lo.y}, {hi.x, y, hi.y}, {lo.x, y, hi.y}};
    glm::vec2 uvs[4];
    // The uvs come from the world position, so the texture runs on unbroken from one slab to the
    // next.
    for (int i = 0; i < 4; ++i)
        uvs[i] = glm::vec2(corners[i].x, corners[i].z) / uvTile;
    mesh.addQuad(corners, uvs, {0.0f, 1.0f, 0.0f});
}

// A box given in bridge coordinates, turned into world coordinates.
void addBridgeBox(MeshData& mesh, const LevelLayout& layout, glm::vec3 lo, glm::vec3 hi,
                  float uvScale) {
    MeshData box;
    addBox(box, lo, hi, uvScale);
    const glm::vec2 axis = layout.bridgeDirection;
    // Columns: where the bridge's x (along), y (up) and z (across) axes go.
    glm::mat4 m(1.0f);
    // bridgeDirection has to be of unit length, or the box would be stretched as well as turned.
    // For (0, 1) the bridge's x axis goes to world +z and its z axis to world -x, a plain quarter
    // turn.
    m[0] = glm::vec4(axis.x, 0.0f, axis.y, 0.0f);
    m[1] = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
    m[2] = glm::vec4(-axis.y, 0.0f, axis.x, 0.0f);
    box.transform(m);
    mesh.append(box);
}

} // namespace

MeshData buildGroundPlane(const LevelLayout& layout, float halfSize, float uvTile) {
    MeshData mesh;
    mesh.name = "ground";
    mesh.material = "ground";
    const float s = layout.centreSquareHalf();
    addSquareRing(mesh, layout.moatOuterRadius, s, 0.0f, ringSegments, uvTile);
    // Four slabs around the centre square.
    addFlatRect(mesh, {-halfSize, -halfSize}, {halfSize, -s}, 0.0f, uvTile);
    // The two slabs along z span the full width and the two along x only fill the strip between
    // them, so the corners are covered once. With halfSize 50 and s 8, the side slabs run from z =
    // -8 to 8.
    addFlatRect(mesh, {-halfSize, s}, {halfSize, halfSize}, 0.0f, uvTile);
    addFlatRect(mesh, {-halfSize, -s}, {-s, s}, 0.0f, uvTile);
    addFlatRect(mesh, {s, -s}, {halfSize, s}, 0.0f, uvTile);
    return mesh;
}

MeshData buildIsland(const LevelLayout& layout) {
    MeshData mesh;
    mesh.name = "island";
    mesh.material = "island";
    CylinderShape column;
    column.centre = {0.0f, -layout.pitDepth - 0.5f, 0.0f};
    column.radius = layout.islandRadius;
    // The height makes up for the sunken base, so the top lands on islandTop: with a pit depth of
    // 4 and a top at 0.2, the base is at -4.5 and the height 4.7.
    column.height = layout.islandTop + layout.pitDepth + 0.5f;
    column.segments = ringSegments;
    column.topCap = true;
    column.uvScale = 2.0f;
    addCylinder(mesh, column);
    return mesh;
}

// Repeats the start, end and post sizes of buildBridge, so a change to one must be made in the
// other. With radii of 2.5 and 6.5 the deck runs from 2.0 to 7.5 and the posts' outer faces stand
// at 2.13 and 7.37.
BridgeRails bridgeRails(const LevelLayout& layout) {
    const float start = layout.islandRadius - 0.5f;
    const float end = layout.moatOuterRadius + 1.0f;
    // The posts stand 0.2 in from the deck's ends and are the widest part.
    return {layout.bridgeWidth * 0.5f + 0.12f, 0.07f, start + 0.13f, end - 0.13f,
            layout.bridgeDeckTop + 1.0f};
}

BridgeMeshes buildBridge(const LevelLayout& layout) {
    BridgeMeshes out;
    out.deck.name = "deck";
    out.deck.material = "bridge_deck";
    out.frame.name = "frame";
    out.frame.material = "bridge_frame";
    const float start = layout.islandRadius - 0.5f;
    const float end = layout.moatOuterRadius + 1.0f;
    const float half = layout.bridgeWidth * 0.5f;
    const float top = layout.bridgeDeckTop;
    addBridgeBox(out.deck, layout, {start, top - 0.12f, -half}, {end, top, half}, 2.0f);
    // Stringers under the deck's edges, sunk a little into the banks.
    for (float side : {-1.0f, 1.0f}) {
        // On the side of -1 z0 is the smaller, on the side of +1 the larger, hence the min and max
        // below: the box needs its low corner first.
        const float z0 = side * (half - 0.05f), z1 = side * (half - 0.3f);
        addBridgeBox(out.frame, layout, {start - 0.3f, top - 0.45f, std::min(z0, z1)},
                     {end + 0.3f, top - 0.12f, std::max(z0, z1)}, 1.0f);
    }
    // Posts and rails outside the walking width.
    const BridgeRails rails = bridgeRails(layout);
    const float railSide = rails.side;
    for (float side : {-1.0f, 1.0f}) {
        for (float at : {start + 0.2f, (start + end) * 0.5f, end - 0.2f})
            addBridgeBox(out.frame, layout, {at - 0.07f, top - 0.45f, side * railSide - 0.07f},
                         {at + 0.07f, rails.top, side * railSide + 0.07f}, 1.0f);
        // The rail is thinner than the posts (0.05 against 0.07 each way) and ends 0.05 below
        // their tops, so they enclose it where they meet.
        addBridgeBox(out.frame, layout, {start + 0.1f, top + 0.85f, side * railSide - 0.05f},
                     {end - 0.1f, top + 0.95f, side * railSide + 0.05f}, 1.0f);
    }
    return out;
}

MeshData buildLavaSurface(const LevelLayout& layout) {
    MeshData mesh;
    mesh.name = "lava";
    mesh.material = "lava";
    // Rings from just inside the island's edge to just under the pit's wall.
    const float inner = layout.islandRadius - 0.1f, outer = layout.moatOuterRadius + 0.1f;
    const int rings = 12;
    // Both the vertices and their normals read this one function of x and z, so corners shared by
    // neighbouring quads agree in height and shading.
    auto height = [&](float x, float z) {
        return layout.lavaLevel + 0.12f * (noise3({x * 0.8f, 0.0f, z * 0.8f}, 7u) - 0.5f);
    };
    auto vertexAt = [&](int ring, int segment) {
        const float r = inner + (outer - inner) * static_cast<float>(ring) / rings;
        const float a = glm::two_pi<float>() * static_cast<float>(segment) / ringSegments;
        const float x = r * std::cos(a), z = r * std::sin(a);
        // Normal from the height field's slope.
        const float e = 0.05f;
        // Central differences over 2e: where the surface rises by 0.01 towards +x, the vector
        // before normalizing is (-0.01, 0.1, 0), leaning downhill.
        const glm::vec3 n = glm::normalize(glm::vec3(height(x - e, z) - height(x + e, z), 2.0f * e,
                                                     height(x, z - e) - height(x, z + e)));
        return mesh.addVertex({x, height(x, z), z}, n, glm::vec2(x, z) / 3.0f);
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < ringSegments; ++s) {
            // At the last segment s + 1 is 96, a full turn, which closes the ring without wrapping
            // the index.
            const unsigned a = vertexAt(ring, s), b = vertexAt(ring + 1, s);
            const unsigned c = vertexAt(ring + 1, s + 1), d = vertexAt(ring, s + 1);
            mesh.addTriangle(a, b, c, {0.0f, 1.0f, 0.0f});
            mesh.addTriangle(a, c, d, {0.0f, 1.0f, 0.0f});
        }
    return mesh;
}

glm::mat4 lavaModelFromWorld() {
    // The shift applies first, then the scale. The inverse therefore divides by 0.45 and adds 2.5
    // to z: world (0.9, 0, 0) becomes (2, 0, 2.5).
    const glm::mat4 drawn = glm::scale(glm::mat4(1.0f), glm::vec3(0.45f)) *
                            glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -2.5f));
    return glm::inverse(drawn);
}

} // namespace vantreval::level
