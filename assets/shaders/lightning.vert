#version 430 core
// Glowing objects (lava, flame, diamond, keys): placed by "model".
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 texCoords;

uniform mat4 model;
uniform mat4 viewProjMatrix;

out vec2 uv;

void main() {
    uv = texCoords;
    gl_Position = viewProjMatrix * model * vec4(position, 1.0);
}
