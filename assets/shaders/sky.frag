#version 430 core
// The sky's colour from the cube map, which the frame binds to unit 1.
layout(binding = 1) uniform samplerCube skyCube;

in vec3 direction;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

// The second output feeds the bloom: only what is brighter than 1 survives,
// by the amount it is brighter, keeping its hue.
vec4 bloomPart(vec3 color) {
    float brightness = dot(color, vec3(0.2126, 0.7152, 0.0722));
    return vec4(color * (max(brightness - 1.0, 0.0) / max(brightness, 1e-4)), 1.0);
}

void main() {
    vec3 color = texture(skyCube, direction).rgb;
    fragColor = vec4(color, 1.0);
    brightColor = bloomPart(color);
}
