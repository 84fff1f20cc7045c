#pragma once
// The level as the simulation sees it, without a window or GL: a fresh
// physics scene with the level's collision, built from the same model files
// and in the same order as the game's, and the player's capsule in it.
#include "physics/physics_scene.h"
#include "physics/player_character.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vantreval {

struct HeadlessLevel {
    std::unique_ptr<PhysicsScene> scene;
    std::unique_ptr<PlayerCharacter> player;
};

// The level, or nothing with the reason in `error` ("cannot read
// assets/geometry/maze/maze.obj"). `findFile` as for the asset search.
std::optional<HeadlessLevel>
buildHeadlessLevel(const std::function<std::string(const std::string&)>& findFile,
                   std::string& error);

} // namespace vantreval
