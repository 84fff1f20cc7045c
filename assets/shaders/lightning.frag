#version 430 core
// Glowing objects: the colour texture times "lightColor", unlit. Their
// colours lie well above 1, so they bloom.
// Every path that draws here (meshes as "texture_diffuse1", the flame box's
// material as "diffuseTexture") puts its colour texture on unit 0, which this
// sampler reads.
uniform sampler2D texture_diffuse;
uniform vec3 lightColor;
uniform int tex; // 1: multiply by the texture; 0: plain light colour

in vec2 uv;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

// The second output feeds the bloom: only what is brighter than 1 survives,
// by the amount it is brighter, keeping its hue.
vec4 bloomPart(vec3 color) {
    float brightness = dot(color, vec3(0.2126, 0.7152, 0.0722));
    return vec4(color * (max(brightness - 1.0, 0.0) / max(brightness, 1e-4)), 1.0);
}

void main() {
    vec3 color = lightColor;
    if (tex == 1) color *= texture(texture_diffuse, uv).rgb;
    fragColor = vec4(color, 1.0);
    brightColor = bloomPart(color);
}
