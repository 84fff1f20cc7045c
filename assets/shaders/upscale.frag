#version 430 core
// The composite's picture, already tone-mapped and encoded for the display,
// scaled from the scene's size to the window's.
layout(binding = 0) uniform sampler2D picture;

in vec2 uv;

out vec4 fragColor;

void main() {
    fragColor = vec4(texture(picture, uv).rgb, 1.0);
}
