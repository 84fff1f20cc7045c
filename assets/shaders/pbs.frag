#version 430 core
// Podest, statue and preview objects: metallic/roughness shading (GGX) under
// the sun (with shadow) and the torch, with the sky's reflection mixed in by
// "interpolationFactor".
#include "lights.glsl"
#include "shadow.glsl"
#include "debug_colors.glsl"
#include "bloom.glsl"
#include "surface.glsl"

uniform float metallic;
uniform float roughness;
uniform float ao;
uniform float interpolationFactor;
// The colour texture on unit 0 and the sky cube on unit 1. Normal maps that a
// mesh brings go to unit 1 as well; this program takes the sky there instead.
uniform sampler2D texture_diffuse;
uniform samplerCube skybox;

const float pi = 3.14159265;

float distributionGgx(float nh, float r) {
    float a2 = r * r * r * r;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (pi * d * d);
}

float geometrySmith(float nv, float nl, float r) {
    float k = (r + 1.0) * (r + 1.0) / 8.0;
    return nv / (nv * (1.0 - k) + k) * nl / (nl * (1.0 - k) + k);
}

vec3 fresnelSchlick(float cosTheta, vec3 f0) {
    return f0 + (1.0 - f0) * pow(1.0 - cosTheta, 5.0);
}

// Light reflected towards the eye from one light arriving along `toLight`.
vec3 reflected(vec3 albedo, vec3 n, vec3 toEye, vec3 toLight, vec3 radiance, vec3 f0) {
    vec3 h = normalize(toEye + toLight);
    float nl = max(dot(n, toLight), 0.0);
    float nv = max(dot(n, toEye), 1e-4);
    float r = clamp(roughness, 0.04, 1.0);
    vec3 f = fresnelSchlick(max(dot(h, toEye), 0.0), f0);
    vec3 specular = distributionGgx(max(dot(n, h), 0.0), r) * geometrySmith(nv, nl, r) * f /
                    (4.0 * nv * max(nl, 1e-4));
    vec3 diffuse = (1.0 - f) * (1.0 - metallic) * albedo / pi;
    return (diffuse + specular) * radiance * nl;
}

void main() {
    vec3 n = facingNormal();
    if (wroteDebugColor(n)) return;
    vec3 albedo = albedoOf(texture_diffuse);
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    vec3 toEye = normalize(camera_world - fin.worldPosition);
    vec3 toSun = normalize(-dirL.direction);

    // Lights are given as irradiance; pi turns them into the radiance the BRDF expects.
    vec3 color = sunVisibility(fin.worldPosition, n, toSun) *
                 reflected(albedo, n, toEye, toSun, pi * sunStrength * dirL.color, f0);
    vec3 toLamp = pointL.position - fin.worldPosition;
    float distance = length(toLamp);
    vec3 a = pointL.attenuation;
    float falloff = 1.0 / (a.x + a.y * distance + a.z * distance * distance);
    color += reflected(albedo, n, toEye, toLamp / max(distance, 1e-4),
                       pi * falloff * pointL.color, f0);
    vec3 ambientF = fresnelSchlick(max(dot(n, toEye), 0.0), f0);
    color += (1.0 - ambientF) * (1.0 - metallic) * albedo * skyLight(n) * ao;

    vec3 mirrored = texture(skybox, reflect(-toEye, n)).rgb;
    color = mix(color, mirrored * mix(vec3(1.0), albedo, metallic), interpolationFactor);
    writeLit(color);
}
