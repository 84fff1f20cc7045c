/*
 * A path becomes a scene here in stages: the file is read once, its bytes are scanned when the
 * name ends in .fbx, and the importer then parses those same bytes through a VettedIOSystem, so a
 * change on disk in between does not reach it. The scene is judged last, by a stricter rule for
 * models than for clips. A stage that fails prints its reason and returns null, and the later ones
 * do not run.
 */
#include "model/import_gate.h"

#include "framework/regular_file.h"
#include "model/assimp_assertion.h"
#include "model/fbx_hazards.h"
#include "model/vetted_io_system.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <span>
#include <string_view>

namespace vantreval {
namespace {

// The header spells these flags as plain numbers, which spares it the Assimp include; this ties
// them to the library's values: 0x1 + 0x8 + 0x40 + 0x800000 = 0x800049.
static_assert(modelImportFlags == (aiProcess_CalcTangentSpace | aiProcess_Triangulate |
                                   aiProcess_GenSmoothNormals | aiProcess_FlipUVs));
static_assert(clipImportFlags == aiProcess_Triangulate);

// As the importer sees the extension: in any case.
bool isFbxPath(std::string_view path) {
    constexpr std::string_view extension = ".fbx";
    // Without this the subtraction below would wrap for a short path: 3 - 4 becomes a huge offset
    // and substr throws.
    if (path.size() < extension.size()) return false;
    const std::string_view end = path.substr(path.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

std::string refuseModelFile(const std::string& path, const std::string& bytes) {
    if (!isFbxPath(path)) return {};
    return fbxImporterHazard(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

bool isUsableModelScene(const aiScene* scene) {
    return scene && !(scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) && scene->mRootNode;
}

const aiScene* importThroughGate(Assimp::Importer& importer, const std::string& path,
                                 ImportUse use) {
    keepAssimpAssertionReplacement();
    FileReading file = readRegularFile(path, largestModelBytes, "a model");
    if (file.refused()) {
        std::cout << "ERROR::ASSIMP:: " << path << " " << file.problem << std::endl;
        return nullptr;
    }
    // Missing, it goes on to the importer, which says so in its own words.
    std::shared_ptr<const std::string> bytes;
    if (file.read()) bytes = std::make_shared<const std::string>(std::move(file.bytes));
    if (const std::string refused = bytes ? refuseModelFile(path, *bytes) : std::string();
        !refused.empty()) {
        std::cout << "ERROR::ASSIMP:: " << refused << std::endl;
        return nullptr;
    }
    auto* files = new VettedIOSystem(path, bytes);
    // `files` can still be asked for its refusals after ReadFile, because the importer deletes its
    // handler only when given another or when destroyed itself.
    importer.SetIOHandler(files); // the importer owns it
    const bool model = use == ImportUse::model;
    const aiScene* scene = importer.ReadFile(path, model ? modelImportFlags : clipImportFlags);
    for (const std::string& refusal : files->refusals())
        std::cout << "Material file refused, the model imports without it: " << refusal
                  << std::endl;
    // A clip may be incomplete: Assimp sets that flag on a scene without meshes. Past this test
    // `scene` is not null for either use, which the next test relies on.
    if (model ? !isUsableModelScene(scene) : !scene) {
        std::cout << "ERROR::ASSIMP:: " << importer.GetErrorString() << std::endl;
        return nullptr;
    }
    if (!model && (!scene->mRootNode || scene->mNumAnimations == 0)) {
        std::cout << "Animation: " << path << " holds no animation" << std::endl;
        return nullptr;
    }
    // A text model cut short still imports (every line is complete in itself);
    // the unfinished last line is the only sign of it.
    if (path.ends_with(".obj") && bytes && !bytes->empty() && bytes->back() != '\n')
        std::cout << "Model file cut short (its last line is unfinished): " << path << std::endl;
    return scene;
}

} // namespace vantreval
