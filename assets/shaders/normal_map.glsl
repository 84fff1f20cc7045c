// A normal map's value applied to the surface normal `n`, in a tangent frame
// taken from screen-space derivatives: the vertices carry no tangents.
vec3 perturbNormal(vec3 n, vec3 position, vec2 uv, vec3 mapped) {
    vec3 dpx = dFdx(position);
    vec3 dpy = dFdy(position);
    vec2 duvx = dFdx(uv);
    vec2 duvy = dFdy(uv);
    vec3 dpyPerp = cross(dpy, n);
    vec3 dpxPerp = cross(n, dpx);
    vec3 t = dpyPerp * duvx.x + dpxPerp * duvy.x;
    vec3 b = dpyPerp * duvx.y + dpxPerp * duvy.y;
    float scale = max(dot(t, t), dot(b, b));
    if (scale < 1e-20) return n;
    mat3 frame = mat3(t * inversesqrt(scale), b * inversesqrt(scale), n);
    return normalize(frame * (mapped * 2.0 - 1.0));
}
