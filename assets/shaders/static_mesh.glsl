// The vertex stage of a mesh that does not bend: world position, normal and
// texture coordinate for a lit fragment stage.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoords;

uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
uniform mat4 viewProjMatrix;

out VertexData {
    vec3 worldPosition;
    vec3 worldNormal;
    vec2 texCoords;
} vout;

// The same position to the last bit in every program that uses this stage:
// a depth-only pass ahead of the lit one relies on it.
invariant gl_Position;

void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    vout.worldPosition = world.xyz;
    vout.worldNormal = normalMatrix * normal;
    vout.texCoords = texCoords;
    gl_Position = viewProjMatrix * world;
}
