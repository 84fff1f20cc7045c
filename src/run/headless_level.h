#pragma once
// The level as the simulation sees it, without a window or GL: a fresh
// physics scene with the level's collision, built from its model files in
// one fixed order, and the player's capsule in it. The game, the replay check
// and the ghost all play in scenes built here.
#include "level/level_plan.h"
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
// assets/geometry/maze/maze.obj"). `findFile` as for the asset search; the
// player starts where `plan` says; `debug` is the debug stream the scene
// offers itself to (the game's), or none; `report` says how each mesh went on
// the console, as the game's start does.
std::optional<HeadlessLevel>
buildHeadlessLevel(const level::LevelPlan& plan,
                   const std::function<std::string(const std::string&)>& findFile,
                   std::string& error, DebugStream* debug = nullptr, bool report = false);

} // namespace vantreval
