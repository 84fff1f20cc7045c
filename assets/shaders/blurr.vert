#version 430 core
// The full-screen quad of each blur pass.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoords;

out vec2 uv;

void main() {
    uv = texCoords;
    gl_Position = vec4(position, 1.0);
}
