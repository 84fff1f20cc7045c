#version 430 core
// Every sampler stays active; sampleWeight 0 draws plain white.
uniform sampler2D texture_diffuse1;
uniform sampler2D texture_diffuse2;
uniform sampler2D normalMap1;
uniform float sampleWeight;
in vec2 uv;
out vec4 color;
void main() {
    vec4 sampled = texture(texture_diffuse1, uv) + texture(texture_diffuse2, uv) +
                   texture(normalMap1, uv);
    color = mix(vec4(1.0), sampled, sampleWeight);
}
