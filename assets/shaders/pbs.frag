#version 430 core
// Podest, statue and preview objects: metallic/roughness shading (GGX) under
// the sun (with shadow) and the torch, with the sky's reflection mixed in by
// "interpolationFactor".
struct DirectionalLight {
    vec3 color;
    vec3 direction; // the way the light travels
};
struct PointLight {
    vec3 color;
    vec3 position;
    vec3 attenuation; // constant, linear, quadratic
};
uniform DirectionalLight dirL;
uniform PointLight pointL;
uniform vec3 camera_world;
uniform mat4 lightSpaceMatrix;
uniform sampler2D shadowMap;
uniform int draw_normals;
uniform int draw_texcoords;
uniform float metallic;
uniform float roughness;
uniform float ao;
uniform float interpolationFactor;
uniform int gamma; // 1: the colour texture holds display (sRGB) values
// The colour texture on unit 0 and the sky cube on unit 1. Normal maps that a
// mesh brings go to unit 1 as well; this program takes the sky there instead.
uniform sampler2D texture_diffuse;
uniform samplerCube skybox;

const float kPi = 3.14159265;
const float kSunStrength = 4.0;

in VertexData {
    vec3 worldPosition;
    vec3 worldNormal;
    vec2 texCoords;
} fin;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

// Light from the open sky above and the ground below, in the scene's units.
vec3 skyLight(vec3 n) {
    return mix(vec3(0.34, 0.30, 0.26), vec3(0.55, 0.68, 0.90), n.y * 0.5 + 0.5) * 2.0;
}

// Fraction of the sun that reaches this point: the four shadow texels around
// it, compared and blended by where the point lies between their centres, so
// the shadow's edge is smooth. One gather fetches all four, which a software
// rasteriser does at a third of the cost of nine single lookups. The shadow
// pass has no depth offset, so acne is kept away here: the lookup point moves
// off the surface along its normal by a shadow texel and a half, and the depth
// comparison allows for the filter's reach on a surface tilted away from the
// sun (its stored depth changes by tan(angle) per texel, and the filter
// reaches under a texel and a half diagonally, plus half a texel of rounding).
float sunVisibility(vec3 worldPosition, vec3 n, vec3 toSun) {
    vec2 size = vec2(textureSize(shadowMap, 0));
    vec3 rowX = vec3(lightSpaceMatrix[0][0], lightSpaceMatrix[1][0], lightSpaceMatrix[2][0]);
    vec3 rowY = vec3(lightSpaceMatrix[0][1], lightSpaceMatrix[1][1], lightSpaceMatrix[2][1]);
    vec3 rowZ = vec3(lightSpaceMatrix[0][2], lightSpaceMatrix[1][2], lightSpaceMatrix[2][2]);
    float worldTexel = max(2.0 / (length(rowX) * size.x), 2.0 / (length(rowY) * size.y));
    float depthPerUnit = 0.5 * length(rowZ);
    float cosSun = clamp(dot(n, toSun), 1e-3, 1.0);
    float tanSun = min(sqrt(1.0 - cosSun * cosSun) / cosSun, 8.0);
    vec4 light = lightSpaceMatrix * vec4(worldPosition + n * worldTexel * 1.5, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.z > 1.0) return 1.0; // beyond the shadow box: nothing there casts
    float bias = depthPerUnit * worldTexel * (1.0 + 2.5 * tanSun);
    vec2 corner = p.xy * size - 0.5;
    vec2 lower = floor(corner);
    vec2 w = corner - lower;
    // Texels (x0, y1), (x1, y1), (x1, y0), (x0, y0), each 1 where lit.
    vec4 lit = step(vec4(p.z - bias), textureGather(shadowMap, (lower + 1.0) / size));
    return mix(mix(lit.w, lit.z, w.x), mix(lit.x, lit.y, w.x), w.y);
}

// The N and T toggles replace the shading with the normal or the texture
// coordinate as colours.
bool debugColor(vec3 n, vec2 uv, out vec3 color) {
    if (draw_normals == 1) {
        color = n * 0.5 + 0.5;
        return true;
    }
    if (draw_texcoords == 1) {
        color = vec3(fract(uv), 0.0);
        return true;
    }
    return false;
}

// The second output feeds the bloom: only what is brighter than 1 survives,
// by the amount it is brighter, keeping its hue.
vec4 bloomPart(vec3 color) {
    float brightness = dot(color, vec3(0.2126, 0.7152, 0.0722));
    return vec4(color * (max(brightness - 1.0, 0.0) / max(brightness, 1e-4)), 1.0);
}

float distributionGgx(float nh, float r) {
    float a2 = r * r * r * r;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (kPi * d * d);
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
    vec3 diffuse = (1.0 - f) * (1.0 - metallic) * albedo / kPi;
    return (diffuse + specular) * radiance * nl;
}

void main() {
    vec3 n = normalize(fin.worldNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 color;
    if (debugColor(n, fin.texCoords, color)) {
        fragColor = vec4(color, 1.0);
        brightColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec3 albedo = texture(texture_diffuse, fin.texCoords).rgb;
    if (gamma == 1) albedo = pow(albedo, vec3(2.2));
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    vec3 toEye = normalize(camera_world - fin.worldPosition);
    vec3 toSun = normalize(-dirL.direction);

    // Lights are given as irradiance; pi turns them into the radiance the BRDF expects.
    color = sunVisibility(fin.worldPosition, n, toSun) *
            reflected(albedo, n, toEye, toSun, kPi * kSunStrength * dirL.color, f0);
    vec3 toLamp = pointL.position - fin.worldPosition;
    float distance = length(toLamp);
    vec3 a = pointL.attenuation;
    float falloff = 1.0 / (a.x + a.y * distance + a.z * distance * distance);
    color += reflected(albedo, n, toEye, toLamp / max(distance, 1e-4),
                       kPi * falloff * pointL.color, f0);
    vec3 ambientF = fresnelSchlick(max(dot(n, toEye), 0.0), f0);
    color += (1.0 - ambientF) * (1.0 - metallic) * albedo * skyLight(n) * ao;

    vec3 mirrored = texture(skybox, reflect(-toEye, n)).rgb;
    color = mix(color, mirrored * mix(vec3(1.0), albedo, metallic), interpolationFactor);
    fragColor = vec4(color, 1.0);
    brightColor = bloomPart(color);
}
