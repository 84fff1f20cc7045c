#version 430 core
in vec2 ndc;
uniform samplerCube skybox;
uniform mat4 inverseViewProj;
out vec4 fragColour;
void main() {
    vec4 far = inverseViewProj * vec4(ndc, 1.0, 1.0);
    vec4 near = inverseViewProj * vec4(ndc, -1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
    fragColour = vec4(pow(texture(skybox, direction).rgb, vec3(1.0 / 2.2)), 1.0);
}
