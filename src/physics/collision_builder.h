#pragma once
// Collision made from triangle meshes: one static triangle-mesh actor per
// mesh for level pieces, or the capsule controller for the character.
#include "physics/player_facts.h"
#include "physics/triangle_mesh.h"

#include <memory>
#include <string>
#include <vector>

class btCollisionObject;

namespace vantreval {

class PhysicsScene;
class CharacterController;

// Where the character's capsule centre starts (and comes back to after a fall).
inline constexpr glm::dvec3 characterStartPosition{player::startPosition};

// One static actor from a mesh's vertex positions and triangles, with the
// level's friction and restitution; null when they make no usable triangles.
// Every run's scene is built through it, so all build the same scene.
btCollisionObject* addMeshCollision(PhysicsScene& scene, const std::vector<glm::vec3>& positions,
                                    const std::vector<unsigned int>& indices,
                                    const std::string& name);
// The player's capsule controller at `start`; null when it cannot be made.
CharacterController* createPlayerController(PhysicsScene& scene,
                                            const glm::dvec3& start = characterStartPosition);
// The same two, saying how it went on the console as the game's start does:
// a line per mesh ("Triangle mesh created successfully"), and a failure on
// the error stream. `index` names the mesh within its model.
btCollisionObject* addReportedMeshCollision(PhysicsScene& scene,
                                            const std::vector<glm::vec3>& positions,
                                            const std::vector<unsigned int>& indices,
                                            const std::string& name, std::size_t index);
CharacterController* createReportedPlayerController(PhysicsScene& scene, const glm::dvec3& start);
// What the collision's behaviour depends on besides the meshes, for the
// simulation's fingerprint: friction, restitution and the capsule.
std::vector<float> collisionConstants();

} // namespace vantreval
