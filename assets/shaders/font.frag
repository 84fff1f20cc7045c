#version 430 core
// The glyph texture holds coverage in its red channel; it becomes the opacity.
in vec2 glyphUv;

layout(binding = 0) uniform sampler2D text;
uniform vec3 textColor;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 brightColor;

void main() {
    float coverage = texture(text, glyphUv).r;
    fragColor = vec4(textColor, coverage);
    // Text is drawn into the HDR target: keep it out of the bloom.
    brightColor = vec4(0.0, 0.0, 0.0, coverage);
}
