#version 430 core
// Textured boxes (the torch handle), lit like the level.
#include "lights.glsl"
#include "shadow.glsl"
#include "debug_colors.glsl"
#include "bloom.glsl"
#include "surface.glsl"
#include "blinn_phong.glsl"

// Set to unit 0 by the box's material.
uniform sampler2D diffuseTexture;

void main() {
    vec3 surface = facingNormal();
    shadeSurface(diffuseTexture, surface, surface);
}
