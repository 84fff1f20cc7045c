#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoords;
layout(location = 3) in ivec4 boneIds;
layout(location = 4) in vec4 weights;
out vec2 uv;
void main() {
    uv = texCoords;
    gl_Position = vec4(position, 1.0);
}
