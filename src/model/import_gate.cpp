/*
 * Guards an import in three stages: the file's bytes are checked before ReadFile, the files it
 * opens are vetted while it runs, and the scene is judged by its use afterwards. A refusal in the
 * first stage returns before the importer is touched. The scene returned belongs to the importer,
 * so it lives no longer than that importer or its next import.
 */
#include "model/import_gate.h"

#include "model/assimp_assertion.h"
#include "model/fbx_hazards.h"
#include "model/vetted_io_system.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>
#include <vector>

namespace vantreval {
namespace {

// The header gives the flags as plain numbers and includes nothing of Assimp; the build stops here
// if a number and the library's flags differ.
static_assert(modelImportFlags == (aiProcess_CalcTangentSpace | aiProcess_Triangulate |
                                   aiProcess_GenSmoothNormals | aiProcess_FlipUVs));
static_assert(clipImportFlags == aiProcess_Triangulate);

// As the importer sees the extension: in any case.
bool isFbxPath(std::string_view path) {
    constexpr std::string_view extension = ".fbx";
    if (path.size() < extension.size()) return false;
    const std::string_view end = path.substr(path.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
        // A negative char passed to tolower is undefined, hence the cast. Only the path's side is
        // lowered, as the extension is lower case already.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

bool lastLineUnfinished(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so tellg gives its size. An empty file leaves here, since
    // the seek below needs one byte to step back over.
    if (!file || file.tellg() <= 0) return false;
    file.seekg(-1, std::ios::end);
    // If the read fails, this start value makes the line count as finished.
    char last = '\n';
    file.get(last);
    return last != '\n';
}

} // namespace

std::string refuseModelFile(const std::string& path) {
    if (!isFbxPath(path)) return {};
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return {};
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(stream)),
                                          std::istreambuf_iterator<char>());
    return fbxImporterHazard(file);
}

bool isUsableModelScene(const aiScene* scene) {
    return scene && !(scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) && scene->mRootNode;
}

const aiScene* importThroughGate(Assimp::Importer& importer, const std::string& path,
                                 ImportUse use) {
    keepAssimpAssertionReplacement();
    const std::string refused = refuseModelFile(path);
    if (!refused.empty()) {
        std::cout << "ERROR::ASSIMP:: " << refused << std::endl;
        return nullptr;
    }
    auto* files = new VettedIOSystem(path);
    importer.SetIOHandler(files); // the importer owns it
    const bool model = use == ImportUse::model;
    const aiScene* scene = importer.ReadFile(path, model ? modelImportFlags : clipImportFlags);
    // Read before the scene is judged, so refusals are printed even when the import fails. The
    // pointer is still valid because the importer keeps its handler after ReadFile.
    for (const std::string& refusal : files->refusals())
        std::cout << "Material file refused, the model imports without it: " << refusal
                  << std::endl;
    // Assimp marks a scene without meshes as incomplete, which is normal for a file that holds
    // only animation, so a clip needs just a scene at this point.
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
    if (path.ends_with(".obj") && lastLineUnfinished(path))
        std::cout << "Model file cut short (its last line is unfinished): " << path << std::endl;
    return scene;
}

} // namespace vantreval
