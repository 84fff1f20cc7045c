#version 430 core
// The full-screen quad of each blur pass.
#include "full_screen_quad.glsl"
