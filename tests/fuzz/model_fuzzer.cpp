// Any bytes as a model file (.obj or .fbx), and as an OBJ's material file,
// imported by Assimp from memory with the game's flags, then converted into our mesh records: whole
// triangles whose indices name vertices of their mesh, bone slots naming bones of the table.
#include "fuzz_check.h"
#include "model/fbx_hazards.h"
#include "model/import_gate.h"
#include "model/material_file_check.h"
#include "model/model_records.h"

#include <assimp/Importer.hpp>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>

using namespace vantreval;

namespace {

// The bytes as the model file, and as every material file an OBJ asks for
// (any other name: missing, the fallback beside the model, or the model's own
// name while the importer still reads the model), but only when they pass the
// check the game applies to material files.
class FuzzFiles : public Assimp::IOSystem {
public:
    FuzzFiles(std::string model, std::span<const unsigned char> bytes)
        : model_(std::move(model)), bytes_(bytes), materialOk_(materialFileHazard(bytes).empty()) {}
    bool Exists(const char* file) const override { return file == model_ || materialOk_; }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* file, const char*) override {
        const bool model = file == model_ && modelStreams_.empty();
        if (!model && !materialOk_) return nullptr;
        auto* stream = new Assimp::MemoryIOStream(bytes_.data(), bytes_.size(), false);
        if (model) modelStreams_.insert(stream);
        return stream;
    }
    void Close(Assimp::IOStream* stream) override {
        modelStreams_.erase(stream);
        delete stream;
    }

private:
    std::string model_;
    std::span<const unsigned char> bytes_;
    bool materialOk_;
    std::set<Assimp::IOStream*> modelStreams_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Refused before the importer, as the game does: Assimp would crash on it.
    if (!fbxImporterHazard(std::span<const unsigned char>(data, size)).empty()) return 0;

    // The game reads models from .obj and .fbx files, and Assimp picks its
    // reader by the extension: FBX-looking bytes go to the FBX reader, the
    // rest to the OBJ reader, as they would under those names.
    const std::string_view head(reinterpret_cast<const char*>(data),
                                std::min<std::size_t>(size, 18));
    const bool fbx = head.starts_with("; FBX") || head == "Kaydara FBX Binary";
    Assimp::Importer importer;
    const std::string modelName = fbx ? "fuzz.fbx" : "fuzz.obj";
    importer.SetIOHandler(new FuzzFiles(modelName, std::span<const unsigned char>(data, size)));
    const aiScene* scene = importer.ReadFile(modelName, modelImportFlags);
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
            for (int slot = 0; slot < maxBoneInfluences; ++slot)
                FUZZ_REQUIRE(vertex.boneIds[slot] >= -1 && vertex.boneIds[slot] < boneCounter);
        for (const TextureReference& texture : mesh.textures)
            FUZZ_REQUIRE(texture.type == "texture_diffuse" || texture.type == "normalMap");
    }
    return 0;
}
