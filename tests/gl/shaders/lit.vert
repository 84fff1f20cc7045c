#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
out vec3 worldNormal;
out vec2 texCoords;
void main() {
    worldNormal = normalMatrix * normal;
    texCoords = uv;
    gl_Position = modelMatrix * vec4(position, 1.0);
}
