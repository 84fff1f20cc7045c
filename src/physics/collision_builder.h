#pragma once
// Collision made from the meshes a Model draws: one static triangle-mesh actor
// per mesh for level pieces, or the capsule controller for the character.
#include "physics/player_facts.h"
#include "physics/triangle_mesh.h"

#include <memory>

namespace vantreval {

class Model;
class Mesh;
class PhysicsWorld;
class PhysicsScene;

// Where the character's capsule centre starts (and comes back to after a fall).
inline constexpr glm::dvec3 characterStartPosition{player::startPosition};

// Stores `physics` and `scene` in the model and adds its collision to the scene.
void buildCollision(Model& model, PhysicsWorld* physics, PhysicsScene* scene,
                    bool characterController);

// Collision geometry of one mesh at the mesh's own coordinates; null (with a
// message) when the mesh has no usable triangles.
std::unique_ptr<TriangleMesh> cookTriangleMesh(const Mesh& mesh);

} // namespace vantreval
