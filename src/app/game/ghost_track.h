#pragma once
// The best run as the ghost walks it: where the player was, which way it
// faced and whether it walked, after every frame of the recorded run, and
// the pose in between at any game time. Pure data, no GL.
#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace vantreval {

struct GhostPose {
    glm::vec3 position{0.0f}; // the capsule centre
    glm::vec3 facing{0.0f, 0.0f, -1.0f};
    bool walking = false;
};

class GhostTrack {
public:
    // Frames in the order played; game seconds never decrease.
    void add(double gameSeconds, const GhostPose& pose);
    bool empty() const { return samples_.empty(); }
    // Game seconds of the last frame added (0 for an empty track).
    double endSeconds() const { return samples_.empty() ? 0.0 : samples_.back().gameSeconds; }
    std::size_t size() const { return samples_.size(); }

    // At `gameSeconds` of the best run: between the two frames around it,
    // the place and facing interpolated, the walking of the earlier one;
    // before the first frame the first, after the last the last (the ghost
    // stands on the goal). Nothing for an empty track.
    std::optional<GhostPose> at(double gameSeconds) const;

private:
    struct Sample {
        double gameSeconds;
        GhostPose pose;
    };
    std::vector<Sample> samples_;
};

} // namespace vantreval
