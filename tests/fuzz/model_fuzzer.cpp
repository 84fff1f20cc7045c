// Any bytes as a model file (.obj or .fbx), imported by Assimp from memory
// with the game's flags, then converted into our mesh records: whole triangles whose indices
// name vertices of their mesh, bone slots naming bones of the table.
#include "fuzz_check.h"
#include "model/fbx_links.h"
#include "model/model_records.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>

using namespace vantreval;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Refused before the importer, as the game does: Assimp would crash on it.
    if (!fbxImporterHazard(std::span<const unsigned char>(data, size)).empty()) return 0;

    Assimp::Importer importer;
    // The game reads models from .obj and .fbx files, and Assimp picks its
    // reader by the extension: FBX-looking bytes go to the FBX reader, the
    // rest to the OBJ reader, as they would under those names.
    const std::string_view head(reinterpret_cast<const char*>(data),
                                std::min<std::size_t>(size, 18));
    const bool fbx = head.starts_with("; FBX") || head == "Kaydara FBX Binary";
    const aiScene* scene =
        importer.ReadFileFromMemory(data, size, kModelImportFlags, fbx ? "fbx" : "obj");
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
