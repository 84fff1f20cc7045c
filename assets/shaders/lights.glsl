// The sun and the torch as every lit program receives them, and the light
// of the open sky.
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

// How much stronger the sun is than its colour says, so that a lit wall is
// as bright as the sky behind it.
const float sunStrength = 4.0;

// Light from the open sky above and the ground below, in the scene's units.
vec3 skyLight(vec3 n) {
    return mix(vec3(0.34, 0.30, 0.26), vec3(0.55, 0.68, 0.90), n.y * 0.5 + 0.5) * 2.0;
}
