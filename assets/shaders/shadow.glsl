// The sun's shadow: the shadow map on unit 2 and the matrix it was drawn with.
uniform mat4 lightSpaceMatrix;
uniform sampler2D shadowMap;

// Fraction of the sun that reaches this point: the four shadow texels around
// it, compared and blended by where the point lies between their centres, so
// the shadow's edge is smooth. One gather fetches all four, which a software
// rasteriser does at a third of the cost of nine single lookups. The shadow
// pass has no depth offset, so acne is kept away here: the lookup point moves
// off the surface along its normal by a shadow texel and a half, and the depth
// comparison allows for the filter's reach on a surface tilted away from the
// sun (its stored depth changes by tan(angle) per texel, and the filter
// reaches under a texel and a half diagonally, plus half a texel of rounding).
float sunVisibility(vec3 worldPosition, vec3 n, vec3 toSun) {
    vec2 size = vec2(textureSize(shadowMap, 0));
    vec3 rowX = vec3(lightSpaceMatrix[0][0], lightSpaceMatrix[1][0], lightSpaceMatrix[2][0]);
    vec3 rowY = vec3(lightSpaceMatrix[0][1], lightSpaceMatrix[1][1], lightSpaceMatrix[2][1]);
    vec3 rowZ = vec3(lightSpaceMatrix[0][2], lightSpaceMatrix[1][2], lightSpaceMatrix[2][2]);
    float worldTexel = max(2.0 / (length(rowX) * size.x), 2.0 / (length(rowY) * size.y));
    float depthPerUnit = 0.5 * length(rowZ);
    float cosSun = clamp(dot(n, toSun), 1e-3, 1.0);
    float tanSun = min(sqrt(1.0 - cosSun * cosSun) / cosSun, 8.0);
    vec4 light = lightSpaceMatrix * vec4(worldPosition + n * worldTexel * 1.5, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.z > 1.0) return 1.0; // beyond the shadow box: nothing there casts
    float bias = depthPerUnit * worldTexel * (1.0 + 2.5 * tanSun);
    vec2 corner = p.xy * size - 0.5;
    vec2 lower = floor(corner);
    vec2 w = corner - lower;
    // Texels (x0, y1), (x1, y1), (x1, y0), (x0, y0), each 1 where lit.
    vec4 lit = step(vec4(p.z - bias), textureGather(shadowMap, (lower + 1.0) / size));
    return mix(mix(lit.w, lit.z, w.x), mix(lit.x, lit.y, w.x), w.y);
}
