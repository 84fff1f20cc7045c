#pragma once
// A triangle list with per-corner normals and texture coordinates, the form in
// which every generated model is built before it is written out.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace vantreval::level {

struct MeshData {
    std::string name;     // object name in the OBJ file
    std::string material; // material name in the MTL file
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<unsigned> indices; // three per triangle

    unsigned addVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    // Adds the triangle so that it faces `facing` (winding fixed up as needed).
    void addTriangle(unsigned a, unsigned b, unsigned c, const glm::vec3& facing);
    // A flat quad a-b-c-d (in order around its edge) facing `normal`; uv per corner.
    void addQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], const glm::vec3& normal);
    // Appends another mesh's triangles (material and name of `this` are kept).
    void append(const MeshData& other);
    // Applies `transform` to positions and its inverse transpose to normals.
    void transform(const glm::mat4& transform);

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Axis-aligned bounds; both zero for an empty mesh.
    glm::vec3 minCorner() const;
    glm::vec3 maxCorner() const;
};

// An axis-aligned box (outward normals, uvs in world units / uvScale).
void addBox(MeshData& mesh, const glm::vec3& lo, const glm::vec3& hi, float uvScale);

// A closed or open cylinder around the y axis at (centre.x, centre.z).
struct CylinderShape {
    glm::vec3 centre; // bottom centre
    float radius = 1.0f;
    float height = 1.0f;
    int segments = 32;
    bool inward = false; // normals towards the axis (a pit wall seen from inside)
    bool topCap = false;
    bool bottomCap = false;
    float uvScale = 1.0f; // world units per texture repeat
};
void addCylinder(MeshData& mesh, const CylinderShape& recipe);

} // namespace vantreval::level
