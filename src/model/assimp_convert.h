#pragma once
// Assimp's math types to glm. Assimp stores matrices row by row; glm is
// column-major, so element (row r, column c) moves across unchanged and the
// first glm column is (a1, b1, c1, d1).
#include <assimp/matrix4x4.h>
#include <assimp/quaternion.h>
#include <assimp/vector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vantreval {

inline glm::mat4 toGlm(const aiMatrix4x4& m) {
    glm::mat4 result;
    result[0] = glm::vec4(m.a1, m.b1, m.c1, m.d1);
    result[1] = glm::vec4(m.a2, m.b2, m.c2, m.d2);
    result[2] = glm::vec4(m.a3, m.b3, m.c3, m.d3);
    result[3] = glm::vec4(m.a4, m.b4, m.c4, m.d4);
    return result;
}

inline glm::vec3 toGlm(const aiVector3D& v) {
    return glm::vec3(v.x, v.y, v.z);
}

// glm::quat's constructor takes w first.
inline glm::quat toGlm(const aiQuaternion& q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}

} // namespace vantreval
