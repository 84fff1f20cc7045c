#include "run/footsteps.h"

namespace vantreval {

int FootstepPacer::walk(float groundDistance) {
    // The first step comes after half a stride: a walk starts with a foot down soon.
    walked_ += groundDistance;
    int steps = 0;
    while (walked_ >= level::stepLength * 0.5f) {
        ++steps;
        walked_ -= level::stepLength;
    }
    return steps;
}

Ground groundAt(const glm::vec3& where) {
    const float radius = glm::length(glm::vec2(where.x, where.z));
    return radius > level::islandRadius && radius < level::moatOuterRadius ? Ground::bridge
                                                                           : Ground::stone;
}

} // namespace vantreval
