#version 430 core
// Floor, maze and bridge: textured, normal-mapped, lit by the sun (with shadow)
// and the torch.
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
uniform vec3 materialCoefficients;
uniform float specularAlpha;
uniform int gamma; // 1: the colour texture holds display (sRGB) values
// The mesh's colour texture on unit 0 and its normal map, which the mesh
// puts on unit 1 as "normalMap1". The sky cube is left out of this program
// for that reason: one unit must not serve a 2D and a cube sampler at once.
uniform sampler2D texture_diffuse;
// Bound to unit 1 here too: a draw that never set it (a mesh without a normal
// map) must read the empty unit, not the colour texture on unit 0.
layout(binding = 1) uniform sampler2D normalMap1;

// How much stronger the sun is than its colour says, so that a lit wall is
// as bright as the sky behind it.
const float kSunStrength = 4.0;
// The ambient coefficient is small (0.1); this lifts shaded sides to a
// readable level without flattening the lit ones.
const float kAmbientStrength = 3.0;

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

// Tangent frame from screen-space derivatives: the vertices carry no tangents.
vec3 perturbNormal(vec3 n, vec3 position, vec2 uv, vec3 mapped) {
    vec3 dpx = dFdx(position);
    vec3 dpy = dFdy(position);
    vec2 duvx = dFdx(uv);
    vec2 duvy = dFdy(uv);
    vec3 dpyPerp = cross(dpy, n);
    vec3 dpxPerp = cross(n, dpx);
    vec3 t = dpyPerp * duvx.x + dpxPerp * duvy.x;
    vec3 b = dpyPerp * duvx.y + dpxPerp * duvy.y;
    float scale = max(dot(t, t), dot(b, b));
    if (scale < 1e-20) return n;
    mat3 frame = mat3(t * inversesqrt(scale), b * inversesqrt(scale), n);
    return normalize(frame * (mapped * 2.0 - 1.0));
}

// Blinn-Phong with "materialCoefficients" = (ambient, diffuse, specular) and
// "specularAlpha" as the highlight's exponent. The sun is shadowed, the point
// light (the torch) is not. The shadow lookup follows the geometric normal
// `surface`, which a normal map does not change.
vec3 shade(vec3 albedo, vec3 n, vec3 surface, vec3 position) {
    vec3 k = materialCoefficients;
    vec3 toEye = normalize(camera_world - position);
    vec3 toSun = normalize(-dirL.direction);
    float visible = sunVisibility(position, surface, toSun);
    float sunCos = max(dot(n, toSun), 0.0);
    vec3 sunHalf = normalize(toSun + toEye);
    vec3 color = k.x * kAmbientStrength * albedo * skyLight(n);
    color += visible * kSunStrength * dirL.color * sunCos *
             (k.y * albedo + k.z * pow(max(dot(n, sunHalf), 0.0), specularAlpha));

    vec3 toLamp = pointL.position - position;
    float distance = length(toLamp);
    toLamp /= max(distance, 1e-4);
    vec3 a = pointL.attenuation;
    float falloff = 1.0 / (a.x + a.y * distance + a.z * distance * distance);
    float lampCos = max(dot(n, toLamp), 0.0);
    vec3 lampHalf = normalize(toLamp + toEye);
    color += falloff * pointL.color * lampCos *
             (k.y * albedo + k.z * pow(max(dot(n, lampHalf), 0.0), specularAlpha));
    return color;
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

void main() {
    vec3 surface = normalize(fin.worldNormal);
    if (!gl_FrontFacing) surface = -surface;
    vec3 n = surface;
    vec3 mapped = texture(normalMap1, fin.texCoords).rgb;
    // An unbound unit reads black: that mesh has no normal map.
    if (dot(mapped, mapped) > 0.01)
        n = perturbNormal(n, fin.worldPosition, fin.texCoords, mapped);
    vec3 color;
    if (debugColor(n, fin.texCoords, color)) {
        fragColor = vec4(color, 1.0);
        brightColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec3 albedo = texture(texture_diffuse, fin.texCoords).rgb;
    if (gamma == 1) albedo = pow(albedo, vec3(2.2));
    color = shade(albedo, n, surface, fin.worldPosition);
    fragColor = vec4(color, 1.0);
    brightColor = bloomPart(color);
}
