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
// Below 1: the best run's ghost, seen through, pale blue and without bloom.
uniform float opacity = 1.0;

const vec3 ghostTint = vec3(0.55, 0.75, 1.0);

void main() {
    vec3 surface = facingNormal();
    shadeSurface(texture_diffuse, surface, surface);
    if (opacity < 1.0) {
        fragColor = vec4(mix(fragColor.rgb, ghostTint, 0.5), opacity);
        brightColor = vec4(0.0);
    }
}
