#version 430 core
// Spare program: a two-tone checker over the texture coordinates, shaded by
// the normal's height. No pass draws with it yet.
in VertexData {
    vec3 worldPosition;
    vec3 worldNormal;
    vec2 texCoords;
} fin;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

void main() {
    vec2 cell = floor(fin.texCoords * 8.0);
    float checker = mod(cell.x + cell.y, 2.0);
    float light = 0.6 + 0.4 * normalize(fin.worldNormal).y;
    fragColor = vec4(mix(vec3(0.2, 0.25, 0.3), vec3(0.8, 0.7, 0.4), checker) * light, 1.0);
    brightColor = vec4(0.0, 0.0, 0.0, 1.0);
}
