#version 430 core
// The adventurer: each vertex follows up to four bones, weighted.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoords;
layout(location = 3) in ivec4 boneIds; // -1: empty slot
layout(location = 4) in vec4 weights;

const int maxBones = 100;
uniform mat4 finalBonesMatrices[maxBones];
uniform mat4 modelMatrix;
// The frame's start transform (a translation, so the identity); the player's
// turn and scale come with "modelMatrix" and turn its normals too.
uniform mat3 normalMatrix;
uniform mat4 viewProjMatrix;

out VertexData {
    vec3 worldPosition;
    vec3 worldNormal;
    vec2 texCoords;
} vout;

void main() {
    mat4 skin = mat4(0.0);
    float total = 0.0;
    for (int i = 0; i < 4; ++i) {
        if (boneIds[i] < 0 || boneIds[i] >= maxBones) continue;
        skin += finalBonesMatrices[boneIds[i]] * weights[i];
        total += weights[i];
    }
    // A vertex without influences stays where the model put it.
    if (total <= 0.0) skin = mat4(1.0);
    vec4 world = modelMatrix * (skin * vec4(position, 1.0));
    vout.worldPosition = world.xyz;
    vout.worldNormal = normalMatrix * (mat3(modelMatrix) * (mat3(skin) * normal));
    vout.texCoords = texCoords;
    gl_Position = viewProjMatrix * world;
}
