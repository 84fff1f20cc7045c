#version 430 core
// A spare lit-object program that no pass draws with yet; kept building.
#include "static_mesh.glsl"
