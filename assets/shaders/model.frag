#version 430 core
// Floor, maze and bridge: textured, normal-mapped, lit by the sun (with shadow)
// and the torch.
#include "lights.glsl"
#include "shadow.glsl"
#include "debug_colors.glsl"
#include "bloom.glsl"
#include "surface.glsl"
#include "blinn_phong.glsl"
#include "normal_map.glsl"

// The mesh's colour texture on unit 0 and its normal map, which the mesh
// puts on unit 1 as "normalMap1". The sky cube is left out of this program
// for that reason: one unit must not serve a 2D and a cube sampler at once.
uniform sampler2D texture_diffuse;
// Bound to unit 1 here too: a draw that never set it (a mesh without a normal
// map) must read the empty unit, not the colour texture on unit 0.
layout(binding = 1) uniform sampler2D normalMap1;

// 0: the normal maps are left out, the surface lit by its own normal (a
// cheaper picture for a software rasteriser at a reduced scale).
uniform int normalMapping = 1;

void main() {
    vec3 surface = facingNormal();
    vec3 n = surface;
    if (normalMapping == 1) {
        vec3 mapped = texture(normalMap1, fin.texCoords).rgb;
        // An unbound unit reads black: that mesh has no normal map.
        if (dot(mapped, mapped) > 0.01)
            n = perturbNormal(n, fin.worldPosition, fin.texCoords, mapped);
    }
    shadeSurface(texture_diffuse, n, surface);
}
