#version 430 core
// The shadow map as grey levels: near the sun dark, far (or empty) white.
uniform sampler2D depthMap;

in vec2 uv;

out vec4 fragColor;

void main() {
    fragColor = vec4(vec3(texture(depthMap, uv).r), 1.0);
}
