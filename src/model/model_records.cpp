/*
 * Flattens an Assimp scene into plain vertex, index and texture records and gives every bone name
 * an id. The converter walks the node tree, turning each mesh a node refers to into one record.
 * Bone influences are added last, once the vertices exist. The bone table and its counter belong
 * to the caller and are updated in place, so ids carry on from one mesh to the next.
 */
#include "model/model_records.h"

#include "model/assimp_convert.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <string>

namespace vantreval {
namespace {

class SceneConverter {
public:
    SceneConverter(const aiScene& scene, BoneTable& bones, int& boneCounter)
        : scene_(scene), bones_(bones), boneCounter_(boneCounter) {}

    // Nodes hold indices into the scene's mesh array, not meshes. The order of this walk is the
    // order of the records.
    void convertNode(const aiNode& node) {
        for (unsigned int i = 0; i < node.mNumMeshes; ++i)
            meshes_.push_back(convertMesh(*scene_.mMeshes[node.mMeshes[i]]));
        for (unsigned int i = 0; i < node.mNumChildren; ++i)
            convertNode(*node.mChildren[i]);
    }

    // Moves the records out and leaves the converter empty, so call it once, after the walk.
    std::vector<MeshRecord> takeMeshes() { return std::move(meshes_); }

private:
    MeshRecord convertMesh(const aiMesh& mesh) {
        MeshRecord record;
        // New vertices start with bone ids of -1, which addInfluence reads as free slots, and with
        // zeros for the normal and texture coordinate, which stay if the mesh has none.
        record.vertices.resize(mesh.mNumVertices);
        for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
            Vertex& vertex = record.vertices[i];
            vertex.position = toGlm(mesh.mVertices[i]);
            // Point and line meshes get no generated normals.
            if (mesh.mNormals) vertex.normal = toGlm(mesh.mNormals[i]);
            if (mesh.mTextureCoords[0])
                vertex.texCoords =
                    glm::vec2(mesh.mTextureCoords[0][i].x, mesh.mTextureCoords[0][i].y);
        }

        // Triangulation leaves points and lines alone; read as triangles they
        // would shift every later triangle, so only whole triangles are kept.
        record.indices.reserve(static_cast<std::size_t>(mesh.mNumFaces) * 3);
        for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            // Faces with 3, 2 and 3 indices leave 6 in the record: the line is dropped whole.
            if (face.mNumIndices != 3) continue;
            record.indices.insert(record.indices.end(), face.mIndices, face.mIndices + 3);
        }

        // A material index past the array leaves the mesh without textures instead of reading out
        // of bounds.
        if (mesh.mMaterialIndex < scene_.mNumMaterials) {
            const aiMaterial* material = scene_.mMaterials[mesh.mMaterialIndex];
            addTextures(record.textures, material, aiTextureType_DIFFUSE, "texture_diffuse");
            addTextures(record.textures, material, aiTextureType_NORMALS, "normalMap");
        }

        // Has to follow the vertex loop's resize: the vertex count is its bounds check, and the -1
        // ids are its free slots.
        assignBoneWeights(record.vertices, mesh, bones_, boneCounter_);
        return record;
    }

    static void addTextures(std::vector<TextureReference>& textures, const aiMaterial* material,
                            aiTextureType type, const std::string& typeName) {
        for (unsigned int i = 0; i < aiGetMaterialTextureCount(material, type); ++i) {
            aiString path;
            // A texture whose path cannot be read is left out; the ones after it are still taken.
            if (aiGetMaterialTexture(material, type, i, &path) != aiReturn_SUCCESS) continue;
            textures.push_back({typeName, std::string(path.C_Str(), path.length)});
        }
    }

    // The scene, table and counter are held by reference and must outlive the converter.
    const aiScene& scene_;
    BoneTable& bones_;
    int& boneCounter_;
    std::vector<MeshRecord> meshes_;
};

// The first slot still marked empty takes the influence; a vertex with four
// influences ignores the rest.
void addInfluence(Vertex& vertex, int boneId, float weight) {
    // Slots fill from 0 upwards: with ids (4, 7, -1, -1) the next influence goes into slot 2.
    for (int slot = 0; slot < maxBoneInfluences; ++slot) {
        if (vertex.boneIds[slot] < 0) {
            vertex.boneIds[slot] = boneId;
            vertex.weights[slot] = weight;
            return;
        }
    }
}

} // namespace

// The scene must have a root node, which is dereferenced unchecked.
std::vector<MeshRecord> convertModelScene(const aiScene& scene, BoneTable& bones,
                                          int& boneCounter) {
    SceneConverter converter(scene, bones, boneCounter);
    converter.convertNode(*scene.mRootNode);
    return converter.takeMeshes();
}

void assignBoneWeights(std::vector<Vertex>& vertices, const aiMesh& mesh, BoneTable& bones,
                       int& boneCounter) {
    for (unsigned int b = 0; b < mesh.mNumBones; ++b) {
        const aiBone& bone = *mesh.mBones[b];
        const std::string name(bone.mName.C_Str(), bone.mName.length);
        // A name already in the table keeps its id and its first offset matrix, and uses up no
        // number. With the counter at 5, a known bone of id 2 stays 2, a new one gets 5 and the
        // counter moves to 6.
        auto [entry, added] =
            bones.try_emplace(name, BoneInfo{boneCounter, toGlm(bone.mOffsetMatrix)});
        if (added) ++boneCounter;
        const int boneId = entry->second.id;
        for (unsigned int w = 0; w < bone.mNumWeights; ++w) {
            const aiVertexWeight& influence = bone.mWeights[w];
            // A weight naming a vertex the mesh does not have would write out of bounds.
            if (influence.mVertexId >= vertices.size()) continue;
            addInfluence(vertices[influence.mVertexId], boneId, influence.mWeight);
        }
    }
}

} // namespace vantreval
