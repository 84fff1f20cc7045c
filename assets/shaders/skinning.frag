#version 430 core
// The adventurer: the skin texture, lit like the level.
#include "lights.glsl"
#include "shadow.glsl"
#include "debug_colors.glsl"
#include "bloom.glsl"
#include "surface.glsl"
#include "blinn_phong.glsl"

// The skin, bound to unit 0 by the frame.
uniform sampler2D texture_diffuse;

void main() {
    vec3 surface = facingNormal();
    shadeSurface(texture_diffuse, surface, surface);
}
