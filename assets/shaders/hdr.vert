#version 430 core
// The full-screen quad of the composite.
#include "full_screen_quad.glsl"
