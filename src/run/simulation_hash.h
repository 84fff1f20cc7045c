#pragma once
// The fingerprint of what a recorded run's simulation depends on: the
// level's collision files, its facts, the player's and the physics'
// constants. A replay plays only where its fingerprint matches this game's.
#include "level/shipped_models.h"
#include "level/level_plan.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vantreval {

// The level's pieces with collision, in the order the game builds them; the
// player's capsule is made between `diamond` and `key` (the walking model
// loads there), and the physics scene's order is part of its behaviour.
inline constexpr std::array<scene::ModelEntry, 4> collisionModelsBeforePlayer = {
    scene::mazeModel, scene::podestModel, scene::floorModel, scene::diamondModel};
inline constexpr std::array<scene::ModelEntry, 2> collisionModelsAfterPlayer = {scene::keyModel,
                                                                                scene::bridgeModel};

// `findFile` turns an asset path into a readable file ("" when missing; a
// missing file is fed as such, so it still makes a fingerprint of its own).
std::uint64_t simulationHash(const level::LevelPlan& plan,
                             const std::function<std::string(const std::string&)>& findFile);

} // namespace vantreval
