#version 430 core
// Screen text: x, y in window pixels, u, v into the glyph's bitmap.
layout(location = 0) in vec4 vertex;

uniform mat4 projection;

out vec2 glyphUv;

void main() {
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
    glyphUv = vertex.zw;
}
