/*
 * Feeds the inputs of a run's simulation into one 64-bit hash: first the collision's source, then
 * the player's and physics' constants, the camera's, and last the plan's rules. The hash depends
 * on order, so moving, adding or dropping a value changes the fingerprint and earlier replays no
 * longer match. A new constant that affects how a run moves has to be added here, or replays
 * recorded under its old value would still be accepted.
 */
#include "run/simulation_hash.h"

#include "run/game_rules.h"
#include "level/level_facts.h"
#include "level/level_format.h"
#include "framework/byte_hash.h"
#include "framework/regular_file.h"
#include "model/import_gate.h"
#include "physics/camera.h"
#include "physics/camera_obstruction.h"
#include "physics/collision_builder.h"
#include "physics/player_character.h"

namespace vantreval {
namespace {

void addFile(Fnv1a64& hash, const std::string& relative,
             const std::function<std::string(const std::string&)>& findFile) {
    // The asset path goes in before the content, so the same bytes under another name hash
    // differently, and a missing file is still tied to its name.
    hash.add(relative);
    const std::string path = findFile(relative);
    // What the importer refuses (a pipe, a directory, a file too large to be
    // a model) gives the level no collision either: it counts as missing.
    const FileReading file =
        path.empty() ? FileReading{} : readRegularFile(path, largestModelBytes, "a model");
    if (!file.read()) {
        hash.add("missing");
        return;
    }
    // The size goes in ahead of the bytes and marks where this file's content ends and the next
    // entry begins.
    hash.addValue(file.bytes.size());
    hash.add(file.bytes);
}

} // namespace

std::uint64_t simulationHash(const level::LevelPlan& plan,
                             const std::function<std::string(const std::string&)>& findFile) {
    Fnv1a64 hash;
    hash.add("vantreval simulation 1");
    if (plan == level::shippedLevel()) {
        for (const scene::ModelEntry& model : collisionModelsBeforePlayer)
            addFile(hash, std::string(model.path), findFile);
        // Marks the capsule's place in the build order, between the two groups of models.
        hash.add("player");
        for (const scene::ModelEntry& model : collisionModelsAfterPlayer)
            addFile(hash, std::string(model.path), findFile);
    } else {
        // A level without files of its own: its collision is made from its plan.
        hash.add("built from the plan");
        hash.add(level::formatLevelPlan(plan, ""));
    }

    // The player's body and pace.
    hash.addValue(plan.start);
    for (const float value :
         {player::capsuleRadius, player::capsuleHeight, player::contactOffset, player::stepOffset,
          player::fallLimit, player::walkSpeed, player::jumpSpeed, player::gravity,
          player::stepLength, PlayerCharacter::moveMinDistance})
        hash.addValue(value);
    // Made without a controller, only to read the default values of its members; it is never
    // moved.
    const PlayerCharacter body(nullptr);
    for (const float value : {body.jumpSpeed, body.gravity, body.walkSpeed, body.normalSpeedFactor,
                              body.boostSpeedFactor})
        hash.addValue(value);
    for (const float value : collisionConstants())
        hash.addValue(value);

    // The camera the player walks along.
    const Camera start;
    for (const float value :
         {Camera::maxPitch, Camera::minDistance, Camera::maxDistance, Camera::radiansPerPixel,
          Camera::distancePerScrollStep, Camera::orbitHeight, start.distance,
          CameraObstruction::probeRadius, CameraObstruction::returnTime})
        hash.addValue(value);

    // The level's rules.
    for (const level::KeyPlace& key : plan.keys) {
        hash.addValue(key.position);
        hash.addValue(key.zone);
        hash.addValue(key.counts);
    }
    hash.addValue(plan.keysToWin);
    hash.addValue(plan.goal);
    hash.addValue(plan.goalMinY);
    hash.addValue(plan.goalMaxY);
    hash.addValue(level::belowTheFloors);
    hash.addValue(level::islandRadius);
    hash.addValue(level::moatOuterRadius);
    return hash.value();
}

} // namespace vantreval
