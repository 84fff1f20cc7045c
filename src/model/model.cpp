/*
 * Imports a model file through Assimp, makes GPU meshes of it and draws them. Loading runs in one
 * direction: the scene becomes CPU records, each record's texture names become GL textures, and
 * both go into a Mesh, which uploads at once. The GL context must therefore be current during a
 * load. The drawing methods only read what loading left behind.
 */
#include "model/model.h"

#include "model/import_gate.h"
#include "render/image_texture.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <algorithm>

namespace vantreval {

Model::Model(const std::string& path, bool srgbTextures) {
    load(path, srgbTextures);
}

void Model::load(const std::string& path, bool srgbTextures) {
    Assimp::Importer importer;
    const aiScene* scene = importThroughGate(importer, path, ImportUse::model);
    if (!scene) return;
    const std::size_t slash = path.find_last_of('/');
    // Texture paths are resolved against this directory, so it is set before loadTextures runs:
    // "a/b/c.obj" gives "a/b", and a bare "c.obj" gives ".".
    directory = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    for (MeshRecord& record : convertModelScene(*scene, boneInfoMap, boneCounter)) {
        std::vector<MeshTexture> textures = loadTextures(record.textures, srgbTextures);
        // The record is not used again, so its arrays are moved rather than copied.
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
        // The box is in the mesh's own coordinates and has to be moved before the test. With 5
        // meshes of which 2 lie outside, 3 are drawn and 2 is returned.
        if (touches(frustum, transformed(mesh.bounds, modelMatrix)))
            mesh.draw(shader);
        else
            ++skipped;
    }
    return skipped;
}

} // namespace vantreval
