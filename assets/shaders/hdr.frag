#version 430 core
// The picture on screen: the scene plus its blurred bright part, tone-mapped
// by exposure and encoded for an sRGB display (the scene is linear light).
uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform int bloom;      // 1: add the bloom
uniform float bloomStrength; // of the bloom added: 1, or below when glare is reduced
uniform float exposure; // brighter when higher
uniform int hdr;        // 1: tone-map; 0: clip at 1

// With this factor the default exposure of 0.5 leaves dark and middle tones
// as the scene holds them and only rolls off the highlights.
const float exposureScale = 2.0;

in vec2 uv;

out vec4 fragColor;

// The curve above the linear toe is 1.055 c^(1/2.4) - 0.055; this sum of
// square roots follows it within half a step of an 8-bit display value and
// costs a software rasteriser far less than pow.
vec3 linearToSrgb(vec3 c) {
    vec3 low = c * 12.92;
    vec3 root2 = sqrt(c);
    vec3 root4 = sqrt(root2);
    vec3 root8 = sqrt(root4);
    vec3 high = 0.585122381 * root2 + 0.783140355 * root4 - 0.368262736 * root8;
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.0031308))));
}

// Above 0 (a scene drawn smaller than the window, before it is scaled up):
// each pixel pushed away from its four neighbours by this much, but never
// beyond the darkest or brightest of them, so edges gain contrast without
// halos. 0 leaves the scene as drawn.
uniform float sharpness = 0.0;

vec3 sharpened(vec3 color) {
    vec2 texel = 1.0 / vec2(textureSize(scene, 0));
    vec3 up = texture(scene, uv + vec2(0.0, texel.y)).rgb;
    vec3 down = texture(scene, uv - vec2(0.0, texel.y)).rgb;
    vec3 right = texture(scene, uv + vec2(texel.x, 0.0)).rgb;
    vec3 left = texture(scene, uv - vec2(texel.x, 0.0)).rgb;
    vec3 lowest = min(color, min(min(up, down), min(right, left)));
    vec3 highest = max(color, max(max(up, down), max(right, left)));
    return clamp(color + sharpness * (4.0 * color - up - down - right - left), lowest, highest);
}

void main() {
    vec3 color = texture(scene, uv).rgb;
    if (sharpness > 0.0) color = sharpened(color);
    if (bloom == 1) color += bloomStrength * texture(bloomBlur, uv).rgb;
    if (hdr == 1)
        color = vec3(1.0) - exp(-color * exposure * exposureScale);
    else
        color = clamp(color, 0.0, 1.0);
    fragColor = vec4(linearToSrgb(color), 1.0);
}
