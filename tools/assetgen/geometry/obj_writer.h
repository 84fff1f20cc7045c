#pragma once
// Wavefront OBJ and MTL text for generated models. Numbers are printed with a
// fixed precision so that every run produces the same bytes.
#include "assetgen/geometry/mesh_data.h"

#include <string>
#include <vector>

namespace assetgen {

struct ObjMaterial {
    std::string name;
    glm::vec3 diffuse{1.0f};
    glm::vec3 specular{0.2f};
    float shininess = 16.0f;
    std::string diffuseMap; // file name beside the MTL, "" for none
    std::string normalMap;  // written as `norm`, "" for none
};

// The OBJ text: a `mtllib` line naming `mtlFileName`, then one object per mesh.
std::string objText(const std::vector<MeshData>& meshes, const std::string& mtlFileName);
std::string mtlText(const std::vector<ObjMaterial>& materials);

} // namespace assetgen
