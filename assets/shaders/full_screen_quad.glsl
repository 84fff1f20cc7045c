// The vertex stage of the full-screen quad: positions already in clip space,
// texture coordinates passed on.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoords;

out vec2 uv;

void main() {
    uv = texCoords;
    gl_Position = vec4(position, 1.0);
}
