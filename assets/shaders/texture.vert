#version 430 core
// Boxes built in code: one buffer per attribute at locations 0, 1, 2.
#include "static_mesh.glsl"
