// Any bytes as a model file, imported by Assimp from memory with the game's
// flags, then converted into our mesh records: whole triangles whose indices
// name vertices of their mesh, bone slots naming bones of the table.
#include "fuzz_check.h"
#include "model/fbx_links.h"
#include "model/model_records.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>

using namespace vantreval;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Refused before the importer, as the game does: Assimp would recurse forever.
    if (fbxLinksLoop(std::span<const unsigned char>(data, size))) return 0;

    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(data, size, kModelImportFlags);
    if (!isUsableModelScene(scene)) return 0;

    BoneTable bones;
    int boneCounter = 0;
    const std::vector<MeshRecord> meshes = convertModelScene(*scene, bones, boneCounter);

    FUZZ_REQUIRE(static_cast<std::size_t>(boneCounter) == bones.size());
    std::set<int> ids;
    for (const auto& [name, info] : bones) {
        FUZZ_REQUIRE(info.id >= 0 && info.id < boneCounter);
        FUZZ_REQUIRE(ids.insert(info.id).second);
    }
    for (const MeshRecord& mesh : meshes) {
        FUZZ_REQUIRE(mesh.indices.size() % 3 == 0);
        for (unsigned int index : mesh.indices)
            FUZZ_REQUIRE(index < mesh.vertices.size());
        for (const Vertex& vertex : mesh.vertices)
            for (int slot = 0; slot < kMaxBoneInfluences; ++slot)
                FUZZ_REQUIRE(vertex.boneIds[slot] >= -1 && vertex.boneIds[slot] < boneCounter);
        for (const TextureReference& texture : mesh.textures)
            FUZZ_REQUIRE(texture.type == "texture_diffuse" || texture.type == "normalMap");
    }
    return 0;
}
