#version 430 core
// A full-screen triangle; the fragment shader looks up the sky per pixel.
out vec2 ndc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
