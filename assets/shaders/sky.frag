#version 430 core
// The sky's colour from the cube map, which the frame binds to unit 1.
layout(binding = 1) uniform samplerCube skyCube;

in vec3 direction;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

#include "bloom.glsl"

void main() {
    vec3 color = texture(skyCube, direction).rgb;
    fragColor = vec4(color, 1.0);
    brightColor = bloomPart(color);
}
