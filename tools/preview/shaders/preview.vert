#version 430 core
// Preview of the level: plain lit, textured models.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoords;

uniform mat4 viewProj;
uniform mat4 model;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;

void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalize(transpose(inverse(mat3(model))) * normal);
    uv = texCoords;
    gl_Position = viewProj * world;
}
