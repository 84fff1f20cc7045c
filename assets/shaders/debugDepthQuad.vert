#version 430 core
// The full-screen quad that shows the shadow map.
#include "full_screen_quad.glsl"
