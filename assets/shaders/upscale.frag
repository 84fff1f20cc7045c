#version 430 core
// The composite's picture, already tone-mapped and encoded for the display,
// scaled from the scene's size to the window's.
layout(binding = 0) uniform sampler2D picture;
// The used part's last texel centres: the filter stays inside the picture.
uniform vec2 uvMax = vec2(1.0);

in vec2 uv;

out vec4 fragColor;

void main() {
    fragColor = vec4(texture(picture, min(uv, uvMax)).rgb, 1.0);
}
