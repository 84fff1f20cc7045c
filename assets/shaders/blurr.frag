#version 430 core
// One direction of a separable 9-tap Gaussian: along x when "horizontal" is
// 1, along y when 0. Five fetches, using the linear filter between taps. The
// step is one pixel of the target, which may be smaller than the source.
uniform sampler2D image;
uniform int horizontal;

const float offsets[3] = float[](0.0, 1.3846153846, 3.2307692308);
const float weights[3] = float[](0.2270270270, 0.3162162162, 0.0702702703);

in vec2 uv;

out vec4 fragColor;

void main() {
    vec2 step = horizontal == 1 ? vec2(dFdx(uv.x), 0.0) : vec2(0.0, dFdy(uv.y));
    vec3 sum = texture(image, uv).rgb * weights[0];
    for (int i = 1; i < 3; ++i) {
        sum += texture(image, uv + step * offsets[i]).rgb * weights[i];
        sum += texture(image, uv - step * offsets[i]).rgb * weights[i];
    }
    fragColor = vec4(sum, 1.0);
}
