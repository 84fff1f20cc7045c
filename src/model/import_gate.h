#pragma once
// Every model and clip file reaches Assimp through this gate. Assimp 5.2 ends
// the program on a few kinds of file, so the gate refuses them before the
// importer sees them: FBX files it would crash on (fbx_hazards.h), and, while
// the importer runs, material files it would crash on (vetted_io_system.h);
// its own failed internal checks become import errors (assimp_assertion.h).
// Then it judges whether the scene is fit for its use.
#include <cstdint>
#include <string>

struct aiScene;

namespace Assimp {
class Importer;
}

namespace vantreval {

enum class ImportUse {
    model, // meshes, textures and bones: a complete scene with a root node
    clip,  // skeletal animation: a root node and at least one animation
};

// The flags each use imports with: the model's
// aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenSmoothNormals
// | aiProcess_FlipUVs, the clip's aiProcess_Triangulate alone.
inline constexpr unsigned int modelImportFlags = 0x800049;
inline constexpr unsigned int clipImportFlags = 0x8;

// A model file, and each material file it names, is read whole before the
// importer sees it, so it is refused by its size beyond this: the largest of
// the game's models is under 4 MB.
inline constexpr std::uintmax_t largestModelBytes = 64u << 20;

// Imports `path` for `use`. Returns the scene, owned by `importer`, or null
// after printing why on one line: "ERROR::ASSIMP:: " and the refusal (also of
// what is no regular file of a model's size: "PATH is a named pipe, not a
// file") or the importer's reason, or, for a clip, that the file holds no
// animation. A refused material file is reported on a line of its own and the
// model imports without it; a model text file whose last line is unfinished
// is reported and imported.
const aiScene* importThroughGate(Assimp::Importer& importer, const std::string& path,
                                 ImportUse use);

// Why the model file at `path`, holding `bytes`, must not reach the importer,
// or an empty string. Only .fbx files are scanned: the importer gives an .obj
// file to its OBJ reader whatever the file holds, and the game loads models
// from no other kind.
std::string refuseModelFile(const std::string& path, const std::string& bytes);

// False for no scene, an incomplete one or one without a root node.
bool isUsableModelScene(const aiScene* scene);

} // namespace vantreval
