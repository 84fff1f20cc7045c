#pragma once
// The CPU side of a model import: what an Assimp scene becomes before any of
// it reaches the GPU (vertices, triangle indices, the texture files each mesh
// names, the bone table). Needs no GL context.
#include "model/vertex.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

struct aiMesh;
struct aiScene;

namespace vantreval {

struct BoneInfo {
    int id = 0;         // index into the animator's final bone matrices
    glm::mat4 offset{}; // mesh space to bone space; all zeros for bones added by a clip
};

using BoneTable = std::map<std::string, BoneInfo>;

struct TextureReference {
    std::string type; // "texture_diffuse" or "normalMap"
    std::string path; // as the material names it
};

struct MeshRecord {
    std::vector<Vertex> vertices;
    std::vector<unsigned int> indices;      // whole triangles, each index names a vertex
    std::vector<TextureReference> textures; // diffuse ones first, then normal maps
};

// Each node's own meshes before its children's; node transforms are not
// applied, and a mesh referenced by two nodes is converted twice. Bones not
// yet in `bones` get the next id from `boneCounter`.
std::vector<MeshRecord> convertModelScene(const aiScene& scene, BoneTable& bones, int& boneCounter);

// Fills up to four (bone id, weight) slots per vertex from the mesh's bones,
// adding bones not yet in the table.
void assignBoneWeights(std::vector<Vertex>& vertices, const aiMesh& mesh, BoneTable& bones,
                       int& boneCounter);

} // namespace vantreval
