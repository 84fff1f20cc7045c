#version 430 core
// Glowing objects: the colour texture times "lightColor", unlit. Their
// colours lie well above 1, so they bloom.
// Every path that draws here (meshes as "texture_diffuse1", the flame box's
// material as "diffuseTexture") puts its colour texture on unit 0, which this
// sampler reads.
uniform sampler2D texture_diffuse;
uniform vec3 lightColor;
uniform int tex; // 1: multiply by the texture; 0: plain light colour

in vec2 uv;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

#include "bloom.glsl"

void main() {
    vec3 color = lightColor;
    if (tex == 1) color *= texture(texture_diffuse, uv).rgb;
    fragColor = vec4(color, 1.0);
    brightColor = bloomPart(color);
}
