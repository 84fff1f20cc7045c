#version 430 core
// Shadow casters seen from the sun. Positions only: the adventurer casts its
// shadow in its bind pose.
layout(location = 0) in vec3 position;

uniform mat4 lightSpaceMatrix;
uniform mat4 modelMatrix;

void main() {
    gl_Position = lightSpaceMatrix * modelMatrix * vec4(position, 1.0);
}
