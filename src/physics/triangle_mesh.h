#pragma once
// Static collision geometry of one mesh: its own copy of positions and
// indices with a Bullet BVH over them. Built once, never changed afterwards.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace vantreval {

class TriangleMesh {
public:
    // Takes the data over; `cookTriangleMesh` has checked it.
    TriangleMesh(std::vector<float> positions, std::vector<int> indices);
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    btBvhTriangleMeshShape& shape() { return *shape_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    glm::vec3 vertex(int index) const;
    // Unit normal of triangle `triangle` in the winding of the file (zero for a
    // degenerate triangle).
    glm::vec3 faceNormal(int triangle) const;
    glm::vec3 boundsMin() const { return boundsMin_; }
    glm::vec3 boundsMax() const { return boundsMax_; }

private:
    std::vector<float> positions_;
    std::vector<int> indices_;
    glm::vec3 boundsMin_{};
    glm::vec3 boundsMax_{};
    std::unique_ptr<btTriangleIndexVertexArray> vertexArray_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

// Builds the collision mesh from x, y, z per vertex and three indices per
// triangle (a trailing incomplete triangle is dropped). Returns null when there
// is no triangle, an index is out of range or a position is not finite: such
// data would crash the BVH build instead of colliding.
std::unique_ptr<TriangleMesh> cookTriangleMesh(const std::vector<float>& positions,
                                               const std::vector<unsigned int>& indices);

} // namespace vantreval
