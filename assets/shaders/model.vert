#version 430 core
// Static level meshes: world position, normal and texture coordinate for the
// lit fragment stage.
#include "static_mesh.glsl"
