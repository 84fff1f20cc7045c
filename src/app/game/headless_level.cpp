/*
 * Builds a physics scene from model files and puts the player's capsule in it, with nothing drawn.
 * The models listed for before the player go in first, then the capsule, then the rest; each file
 * is imported, converted to mesh records and added as collision. The first failure ends the build
 * and leaves its reason in `error`.
 */
#include "app/game/headless_level.h"

#include "app/game/simulation_hash.h"
#include "model/import_gate.h"
#include "model/model_records.h"
#include "physics/collision_builder.h"

#include <assimp/Importer.hpp>

#include <span>

namespace vantreval {
namespace {

// The model's meshes as the game's Model converts them, as static actors.
bool addModel(PhysicsScene& scene, const scene::ModelEntry& model,
              const std::function<std::string(const std::string&)>& findFile, std::string& error) {
    const std::string relative(model.path);
    const std::string path = findFile(relative);
    Assimp::Importer importer;
    // A file that is not found skips the import and ends in the same error as one that cannot be
    // read. The importer owns what it read, so it has to live until the conversion below is done.
    const aiScene* file =
        path.empty() ? nullptr : importThroughGate(importer, path, ImportUse::model);
    if (!file) {
        error = "cannot read " + relative;
        return false;
    }
    BoneTable bones;
    int boneCounter = 0;
    // For "a/b/maze.obj" the meshes are named "a/b/mesh0", "a/b/mesh1" and so on, counted afresh
    // for each model.
    const std::string directory = path.substr(0, path.find_last_of('/'));
    int index = 0;
    for (const MeshRecord& mesh : convertModelScene(*file, bones, boneCounter))
        addMeshCollision(scene, mesh.vertices, mesh.indices,
                         directory + "/mesh" + std::to_string(index++));
    return true;
}

bool addModels(PhysicsScene& scene, std::span<const scene::ModelEntry> models,
               const std::function<std::string(const std::string&)>& findFile, std::string& error) {
    for (const scene::ModelEntry& model : models)
        if (!addModel(scene, model, findFile, error)) return false;
    return true;
}

} // namespace

std::optional<HeadlessLevel>
buildHeadlessLevel(const std::function<std::string(const std::string&)>& findFile,
                   std::string& error) {
    HeadlessLevel level;
    level.scene = std::make_unique<PhysicsScene>();
    if (!addModels(*level.scene, collisionModelsBeforePlayer, findFile, error)) return std::nullopt;
    CharacterController* capsule = createPlayerController(*level.scene);
    if (!capsule) {
        error = "cannot make the player's capsule";
        return std::nullopt;
    }
    if (!addModels(*level.scene, collisionModelsAfterPlayer, findFile, error)) return std::nullopt;
    // The model stays empty because only the capsule's movement matters here.
    level.player = std::make_unique<PlayerCharacter>(Model{}, capsule);
    return level;
}

} // namespace vantreval
