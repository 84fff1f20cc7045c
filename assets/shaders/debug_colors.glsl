// The N and T toggles replace the shading with the normal or the texture
// coordinate as colours.
uniform int draw_normals;
uniform int draw_texcoords;

bool debugColor(vec3 n, vec2 uv, out vec3 color) {
    if (draw_normals == 1) {
        color = n * 0.5 + 0.5;
        return true;
    }
    if (draw_texcoords == 1) {
        color = vec3(fract(uv), 0.0);
        return true;
    }
    return false;
}
