#pragma once
// A model file brought in through Assimp: its meshes flattened depth-first,
// the textures they name (each file loaded once per Model) and the bone table
// that skinning and animation clips share. Copies share the GPU objects and
// the collision handles; nothing here deletes either.
#include "model/mesh.h"
#include "model/model_records.h"
#include "render/view_frustum.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class btCollisionObject;

namespace vantreval {

class PhysicsWorld;
class PhysicsScene;
class CharacterController;
class Shader;

class Model {
public:
    Model() = default;
    // Imports the file; on failure prints the importer's reason and stays empty.
    Model(const std::string& path, bool srgbTextures);
    // Imports the file, then builds its collision (defined with the physics code).
    Model(const std::string& path, PhysicsWorld* physics, PhysicsScene* scene,
          bool characterController, bool srgbTextures);

    void load(const std::string& path, bool srgbTextures);

    // Draws every mesh in order with the caller's current shader; sets no
    // uniform besides the meshes' samplers.
    void draw(const Shader& shader) const;
    // The same, skipping each mesh whose box, moved by `modelMatrix`, lies
    // outside `frustum`; returns how many meshes it skipped.
    int drawInside(const Shader& shader, const ViewFrustum& frustum,
                   const glm::mat4& modelMatrix) const;

    std::vector<Mesh> meshes;
    std::string directory;
    std::vector<MeshTexture> loadedTextures;

    // Collision, set by the physics code; non-owning, shared by copies.
    PhysicsWorld* physics = nullptr;
    PhysicsScene* scene = nullptr;
    std::vector<btCollisionObject*> staticActors;
    btCollisionObject* lastActor = nullptr;
    CharacterController* controller = nullptr;

    BoneTable boneInfoMap;
    int boneCounter = 0;

private:
    std::vector<MeshTexture> loadTextures(const std::vector<TextureReference>& references,
                                          bool srgbTextures);
};

} // namespace vantreval
