/*
 * Fills a new physics scene in three stages: the models listed before the player, the capsule,
 * then the models listed after it. Each model file is imported, converted to mesh records and
 * handed to the scene mesh by mesh. The first failure ends the build with its reason in the error
 * text, and the half-filled scene is destroyed with the local level.
 */
#include "run/headless_level.h"

#include "run/simulation_hash.h"
#include "model/import_gate.h"
#include "model/model_records.h"
#include "model/vertex_positions.h"
#include "physics/collision_builder.h"

#include <assimp/Importer.hpp>

#include <span>

namespace vantreval {
namespace {

// The model's meshes as the game's Model converts them, as static actors.
bool addModel(PhysicsScene& scene, const scene::ModelEntry& model,
              const std::function<std::string(const std::string&)>& findFile, std::string& error,
              bool report) {
    const std::string relative(model.path);
    const std::string path = findFile(relative);
    Assimp::Importer importer;
    // An empty path means the search found nothing; it skips the import and ends in the same error
    // as a file that fails to import.
    const aiScene* file =
        path.empty() ? nullptr : importThroughGate(importer, path, ImportUse::model);
    if (!file) {
        error = "cannot read " + relative;
        return false;
    }
    // Collision takes only positions and indices, so the bone table and counter start afresh for
    // each model and are dropped afterwards.
    BoneTable bones;
    int boneCounter = 0;
    const std::string directory = path.substr(0, path.find_last_of('/'));
    int index = 0;
    for (const MeshRecord& mesh : convertModelScene(*file, bones, boneCounter)) {
        // For a path a/b/maze.obj the second mesh is named a/b/mesh1.
        const std::string name = directory + "/mesh" + std::to_string(index);
        if (report)
            addReportedMeshCollision(scene, vertexPositions(mesh.vertices), mesh.indices, name,
                                     static_cast<std::size_t>(index));
        else
            addMeshCollision(scene, vertexPositions(mesh.vertices), mesh.indices, name);
        ++index;
    }
    return true;
}

bool addModels(PhysicsScene& scene, std::span<const scene::ModelEntry> models,
               const std::function<std::string(const std::string&)>& findFile, std::string& error,
               bool report) {
    for (const scene::ModelEntry& model : models)
        if (!addModel(scene, model, findFile, error, report)) return false;
    return true;
}

} // namespace

std::optional<HeadlessLevel>
buildHeadlessLevel(const level::LevelPlan& plan,
                   const std::function<std::string(const std::string&)>& findFile,
                   std::string& error, DebugStream* debug, bool report) {
    HeadlessLevel level;
    level.scene = std::make_unique<PhysicsScene>(debug);
    if (!addModels(*level.scene, collisionModelsBeforePlayer, findFile, error, report))
        return std::nullopt;
    const glm::dvec3 start(plan.start);
    CharacterController* capsule = report ? createReportedPlayerController(*level.scene, start)
                                          : createPlayerController(*level.scene, start);
    if (!capsule) {
        error = "cannot make the player's capsule";
        return std::nullopt;
    }
    if (!addModels(*level.scene, collisionModelsAfterPlayer, findFile, error, report))
        return std::nullopt;
    // Built around the capsule that lives in the scene. As the later member of HeadlessLevel, the
    // player is destroyed first, while the scene still exists.
    level.player = std::make_unique<PlayerCharacter>(capsule, start);
    return level;
}

} // namespace vantreval
