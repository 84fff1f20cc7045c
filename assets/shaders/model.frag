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

uniform sampler2D texture_diffuse;
layout(binding = 1) uniform sampler2D normalMap1;
uniform int normalMapping = 1; // 0: lit by the surface's own normal

void main() {
    vec3 surface = facingNormal();
    vec3 n = surface;
    // The colour texture is on unit 0 and the mesh's normal map on unit 1 as
    // "normalMap1". The sky cube is left out of this program for that reason:
    // one unit must not serve a 2D and a cube sampler at once. The sampler is
    // bound to unit 1 here too: a draw that never set it (a mesh without a
    // normal map) must read the empty unit, not the colour texture on unit 0,
    // and an empty unit reads black. Without normal mapping (a cheaper picture
    // for a software rasteriser at a reduced scale) the map is not read.
    if (normalMapping == 1) {
        vec3 mapped = texture(normalMap1, fin.texCoords).rgb;
        if (dot(mapped, mapped) > 0.01)
            n = perturbNormal(n, fin.worldPosition, fin.texCoords, mapped);
    }
    shadeSurface(texture_diffuse, n, surface);
}
