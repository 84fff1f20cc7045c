// The fragment stage of every lit surface: what the vertex stage hands over,
// the two outputs (the colour, and its bright part for the bloom) and the
// steps each lit program takes. Comes after debug_colors.glsl and bloom.glsl.
uniform int gamma; // 1: the colour texture holds display (sRGB) values

in VertexData {
    vec3 worldPosition;
    vec3 worldNormal;
    vec2 texCoords;
} fin;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

// The interpolated normal, turned towards the eye on a back face.
vec3 facingNormal() {
    vec3 n = normalize(fin.worldNormal);
    if (!gl_FrontFacing) n = -n;
    return n;
}

// True when a toggle asks for a debug colour; it is then written, with
// nothing for the bloom.
bool wroteDebugColor(vec3 n) {
    vec3 color;
    if (!debugColor(n, fin.texCoords, color)) return false;
    fragColor = vec4(color, 1.0);
    brightColor = vec4(0.0, 0.0, 0.0, 1.0);
    return true;
}

// The colour texture at this fragment, as linear light.
vec3 albedoOf(sampler2D colorTexture) {
    vec3 albedo = texture(colorTexture, fin.texCoords).rgb;
    if (gamma == 1) albedo = pow(albedo, vec3(2.2));
    return albedo;
}

void writeLit(vec3 color) {
    fragColor = vec4(color, 1.0);
    brightColor = bloomPart(color);
}
