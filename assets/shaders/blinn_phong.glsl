// Blinn-Phong shading of the level meshes, the boxes and the adventurer.
// Comes after lights.glsl, shadow.glsl and surface.glsl.
uniform vec3 materialCoefficients; // ambient, diffuse, specular
uniform float specularAlpha;       // the highlight's exponent

// The ambient coefficient is small (0.1); this lifts shaded sides to a
// readable level without flattening the lit ones.
const float ambientStrength = 3.0;

// The sun is shadowed, the point light (the torch) is not. The shadow lookup
// follows the geometric normal `surface`, which a normal map does not change.
vec3 shade(vec3 albedo, vec3 n, vec3 surface, vec3 position) {
    vec3 k = materialCoefficients;
    vec3 toEye = normalize(camera_world - position);
    vec3 toSun = normalize(-dirL.direction);
    float visible = sunVisibility(position, surface, toSun);
    float sunCos = max(dot(n, toSun), 0.0);
    vec3 sunHalf = normalize(toSun + toEye);
    vec3 color = k.x * ambientStrength * albedo * skyLight(n);
    color += visible * sunStrength * dirL.color * sunCos *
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

// Writes this fragment: `colorTexture` shaded with the normal `n` over the
// geometric normal `surface`, or the debug colour a toggle asks for.
void shadeSurface(sampler2D colorTexture, vec3 n, vec3 surface) {
    if (wroteDebugColor(n)) return;
    writeLit(shade(albedoOf(colorTexture), n, surface, fin.worldPosition));
}
