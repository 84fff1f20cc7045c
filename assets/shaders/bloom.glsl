// The second output feeds the bloom: only what is brighter than 1 survives,
// by the amount it is brighter, keeping its hue.
vec4 bloomPart(vec3 color) {
    float brightness = dot(color, vec3(0.2126, 0.7152, 0.0722));
    return vec4(color * (max(brightness - 1.0, 0.0) / max(brightness, 1e-4)), 1.0);
}
