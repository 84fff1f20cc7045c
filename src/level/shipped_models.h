#pragma once
// The model files the shipped level is drawn and built from, each with how
// it takes part in the physics scene. The game draws them; every run builds
// its collision from those that have some.
#include <string_view>

namespace vantreval::scene {

// How a model takes part in the physics scene.
enum class Physics {
    none,      // drawn only
    collision, // one static triangle mesh per mesh, at the model's own coordinates
    character, // the player's capsule controller
};

struct ModelEntry {
    std::string_view path;
    Physics physics;
    bool srgbTextures;
};

inline constexpr ModelEntry mazeModel{"assets/geometry/maze/maze.obj", Physics::collision, false};
inline constexpr ModelEntry floorModel{"assets/geometry/floor/floor.obj", Physics::collision,
                                       false};
inline constexpr ModelEntry podestModel{"assets/geometry/podest/podest.obj", Physics::collision,
                                        false};
inline constexpr ModelEntry diamondModel{"assets/geometry/diamond/diamond.obj", Physics::collision,
                                         false};
inline constexpr ModelEntry walkingModel{"assets/geometry/adventurer/walk.fbx", Physics::character,
                                         false};
inline constexpr ModelEntry keyModel{"assets/geometry/key/key.obj", Physics::collision, true};
inline constexpr ModelEntry bridgeModel{"assets/geometry/bridge/bridge.obj", Physics::collision,
                                        false};

} // namespace vantreval::scene
