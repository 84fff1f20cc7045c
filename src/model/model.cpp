#include "model/model.h"

#include "model/fbx_links.h"
#include "model/vetted_io_system.h"
#include "render/image_texture.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace vantreval {

Model::Model(const std::string& path, bool srgbTextures) {
    load(path, srgbTextures);
}

namespace {

bool lastLineUnfinished(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0) return false;
    file.seekg(-1, std::ios::end);
    char last = '\n';
    file.get(last);
    return last != '\n';
}

} // namespace

void Model::load(const std::string& path, bool srgbTextures) {
    Assimp::Importer importer;
    auto* files = new VettedIOSystem(path);
    importer.SetIOHandler(files); // the importer owns it
    const std::string refused = refuseModelFile(path);
    const aiScene* scene = refused.empty() ? importer.ReadFile(path, kModelImportFlags) : nullptr;
    for (const std::string& refusal : files->refusals())
        std::cout << "Material file refused, the model imports without it: " << refusal
                  << std::endl;
    if (!isUsableModelScene(scene)) {
        std::cout << "ERROR::ASSIMP:: " << (refused.empty() ? importer.GetErrorString() : refused)
                  << std::endl;
        return;
    }
    // A text model cut short still imports (every line is complete in itself);
    // the unfinished last line is the only sign of it.
    if (path.ends_with(".obj") && lastLineUnfinished(path))
        std::cout << "Model file cut short (its last line is unfinished): " << path << std::endl;
    const std::size_t slash = path.find_last_of('/');
    directory = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    for (MeshRecord& record : convertModelScene(*scene, boneInfoMap, boneCounter)) {
        std::vector<MeshTexture> textures = loadTextures(record.textures, srgbTextures);
        meshes.emplace_back(std::move(record.vertices), std::move(record.indices),
                            std::move(textures));
    }
}

// Each file is loaded once per Model; a later mesh naming it shares the texture.
std::vector<MeshTexture> Model::loadTextures(const std::vector<TextureReference>& references,
                                             bool srgbTextures) {
    std::vector<MeshTexture> result;
    for (const TextureReference& reference : references) {
        const auto loaded = std::find_if(
            loadedTextures.begin(), loadedTextures.end(),
            [&](const MeshTexture& texture) { return texture.path == reference.path; });
        if (loaded != loadedTextures.end()) {
            result.push_back(*loaded);
            continue;
        }
        MeshTexture texture{textureFromFile(reference.path, directory, srgbTextures),
                            reference.type, reference.path};
        result.push_back(texture);
        loadedTextures.push_back(texture);
    }
    return result;
}

void Model::draw(const Shader& shader) const {
    for (const Mesh& mesh : meshes)
        mesh.draw(shader);
}

int Model::drawInside(const Shader& shader, const ViewFrustum& frustum,
                      const glm::mat4& modelMatrix) const {
    int skipped = 0;
    for (const Mesh& mesh : meshes) {
        if (touches(frustum, transformed(mesh.bounds, modelMatrix)))
            mesh.draw(shader);
        else
            ++skipped;
    }
    return skipped;
}

void Model::assignBoneWeights(std::vector<Vertex>& vertices, const aiMesh& mesh) {
    vantreval::assignBoneWeights(vertices, mesh, boneInfoMap, boneCounter);
}

} // namespace vantreval
