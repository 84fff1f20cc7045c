// The vertex stage of the full-screen quad: positions already in clip space,
// texture coordinates passed on.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoords;

// The part of the source target the picture fills (less than all of it
// while the scene is drawn smaller than its target).
uniform vec2 uvScale = vec2(1.0);

out vec2 uv;

void main() {
    uv = texCoords * uvScale;
    gl_Position = vec4(position, 1.0);
}
