#version 430 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;

uniform sampler2D texture_diffuse1;
uniform int srgbTexture;  // 1: the texture holds sRGB values, decode them
uniform int useTexture;   // 0: flat colour (markers)
uniform vec3 flatColour;
uniform float emissive;   // glowing surfaces ignore the light
uniform vec3 cameraPosition;
uniform int mapShading;    // 1: darken wall tops for the top-down map

out vec4 fragColour;

void main() {
    vec3 albedo = flatColour;
    if (useTexture == 1) {
        albedo = texture(texture_diffuse1, uv).rgb;
        if (srgbTexture == 1) albedo = pow(albedo, vec3(2.2));
    }
    vec3 n = normalize(worldNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = normalize(vec3(2.0, 4.0, 1.0));
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(cameraPosition - worldPosition);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.15;
    vec3 lit = albedo * (0.35 + 1.1 * diffuse) + rim;
    vec3 colour = mix(lit, albedo * 1.6, emissive);
    if (mapShading == 1 && worldPosition.y > 2.0) colour *= vec3(0.35, 0.3, 0.28);
    // Distance haze towards the sky's horizon colour.
    float haze = mapShading == 1 ? 0.0 : clamp(length(cameraPosition - worldPosition) / 160.0, 0.0, 1.0);
    colour = mix(colour, vec3(0.55, 0.62, 0.72), haze * haze);
    fragColour = vec4(pow(colour, vec3(1.0 / 2.2)), 1.0);
}
