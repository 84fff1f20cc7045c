#version 430 core
// The sky cube, drawn as directions: w = 0 drops the camera's position, and
// z = w puts every fragment on the far plane, behind all geometry.
layout(location = 0) in vec3 position;

uniform mat4 viewProjMatrix;

out vec3 direction;

void main() {
    direction = position;
    gl_Position = (viewProjMatrix * vec4(position, 0.0)).xyww;
}
