#include "model/model.h"

#include "model/assimp_convert.h"
#include "render/image_texture.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <fstream>
#include <iostream>

namespace vantreval {
namespace {

constexpr unsigned int kImportFlags = aiProcess_CalcTangentSpace | aiProcess_Triangulate |
                                      aiProcess_GenSmoothNormals | aiProcess_FlipUVs;
static_assert(kImportFlags == 0x800049);

class ModelImporter {
public:
    ModelImporter(Model& model, const aiScene& scene, bool srgbTextures)
        : model_(model), scene_(scene), srgbTextures_(srgbTextures) {}

    // Each node's own meshes before its children's; node transforms are not
    // applied, and a mesh referenced by two nodes is imported twice.
    void importNode(const aiNode& node) {
        for (unsigned int i = 0; i < node.mNumMeshes; ++i)
            model_.meshes.push_back(importMesh(*scene_.mMeshes[node.mMeshes[i]]));
        for (unsigned int i = 0; i < node.mNumChildren; ++i)
            importNode(*node.mChildren[i]);
    }

private:
    Mesh importMesh(const aiMesh& mesh) {
        std::vector<Vertex> vertices(mesh.mNumVertices);
        for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
            Vertex& vertex = vertices[i];
            vertex.position = toGlm(mesh.mVertices[i]);
            // Point and line meshes get no generated normals.
            if (mesh.mNormals) vertex.normal = toGlm(mesh.mNormals[i]);
            if (mesh.mTextureCoords[0])
                vertex.texCoords =
                    glm::vec2(mesh.mTextureCoords[0][i].x, mesh.mTextureCoords[0][i].y);
        }

        std::vector<unsigned int> indices;
        indices.reserve(static_cast<std::size_t>(mesh.mNumFaces) * 3);
        for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
        }

        std::vector<MeshTexture> textures;
        if (mesh.mMaterialIndex < scene_.mNumMaterials) {
            const aiMaterial* material = scene_.mMaterials[mesh.mMaterialIndex];
            auto diffuse = loadTexturesOfType(material, aiTextureType_DIFFUSE, "texture_diffuse");
            auto normals = loadTexturesOfType(material, aiTextureType_NORMALS, "normalMap");
            textures.insert(textures.end(), diffuse.begin(), diffuse.end());
            textures.insert(textures.end(), normals.begin(), normals.end());
        }

        model_.assignBoneWeights(vertices, mesh);
        return Mesh(std::move(vertices), std::move(indices), std::move(textures));
    }

    std::vector<MeshTexture> loadTexturesOfType(const aiMaterial* material, aiTextureType type,
                                                const std::string& typeName) {
        std::vector<MeshTexture> result;
        for (unsigned int i = 0; i < aiGetMaterialTextureCount(material, type); ++i) {
            aiString path;
            if (aiGetMaterialTexture(material, type, i, &path) != aiReturn_SUCCESS) continue;
            const std::string name(path.C_Str(), path.length);
            bool reused = false;
            for (const MeshTexture& loaded : model_.loadedTextures) {
                if (loaded.path == name) {
                    result.push_back(loaded);
                    reused = true;
                    break;
                }
            }
            if (reused) continue;
            MeshTexture texture{textureFromFile(name, model_.directory, srgbTextures_), typeName,
                                name};
            result.push_back(texture);
            model_.loadedTextures.push_back(texture);
        }
        return result;
    }

    Model& model_;
    const aiScene& scene_;
    bool srgbTextures_;
};

// The first slot still marked empty takes the influence; a vertex with four
// influences ignores the rest.
void addInfluence(Vertex& vertex, int boneId, float weight) {
    for (int slot = 0; slot < kMaxBoneInfluences; ++slot) {
        if (vertex.boneIds[slot] < 0) {
            vertex.boneIds[slot] = boneId;
            vertex.weights[slot] = weight;
            return;
        }
    }
}

bool lastLineUnfinished(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0) return false;
    file.seekg(-1, std::ios::end);
    char last = '\n';
    file.get(last);
    return last != '\n';
}

} // namespace

Model::Model(const std::string& path, bool srgbTextures) {
    load(path, srgbTextures);
}

void Model::load(const std::string& path, bool srgbTextures) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, kImportFlags);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        std::cout << "ERROR::ASSIMP:: " << importer.GetErrorString() << std::endl;
        return;
    }
    // A text model cut short still imports (every line is complete in itself);
    // the unfinished last line is the only sign of it.
    if (path.ends_with(".obj") && lastLineUnfinished(path))
        std::cout << "Model file cut short (its last line is unfinished): " << path << std::endl;
    const std::size_t slash = path.find_last_of('/');
    directory = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    ModelImporter(*this, *scene, srgbTextures).importNode(*scene->mRootNode);
}

void Model::draw(const Shader& shader) const {
    for (const Mesh& mesh : meshes)
        mesh.draw(shader);
}

void Model::assignBoneWeights(std::vector<Vertex>& vertices, const aiMesh& mesh) {
    for (unsigned int b = 0; b < mesh.mNumBones; ++b) {
        const aiBone& bone = *mesh.mBones[b];
        const std::string name(bone.mName.C_Str(), bone.mName.length);
        auto [entry, added] =
            boneInfoMap.try_emplace(name, BoneInfo{boneCounter, toGlm(bone.mOffsetMatrix)});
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
