/*
 * Keeps a run's poses in the order added and finds the one for a game time by binary search and
 * blending. The search relies on `add` getting times that never decrease; nothing here sorts or
 * checks them.
 */
#include "app/game/ghost_track.h"

#include <algorithm>

namespace vantreval {

void GhostTrack::add(double gameSeconds, const GhostPose& pose) {
    samples_.push_back({gameSeconds, pose});
}

std::optional<GhostPose> GhostTrack::at(double gameSeconds) const {
    if (samples_.empty()) return std::nullopt;
    // The first frame later than the time asked; paused frames share a time.
    const auto later =
        std::upper_bound(samples_.begin(), samples_.end(), gameSeconds,
                         [](double t, const Sample& s) { return t < s.gameSeconds; });
    if (later == samples_.begin()) return samples_.front().pose;
    if (later == samples_.end()) return samples_.back().pose;
    const Sample& a = *(later - 1);
    const Sample& b = *later;
    // `b` is strictly later than the time asked and `a` is not, so the divisor is above zero: 2.5
    // between 2.0 and 3.0 gives 0.5.
    const float t =
        static_cast<float>((gameSeconds - a.gameSeconds) / (b.gameSeconds - a.gameSeconds));
    GhostPose pose = a.pose;
    pose.position = glm::mix(a.pose.position, b.pose.position, t);
    const glm::vec3 facing = glm::mix(a.pose.facing, b.pose.facing, t);
    // Opposite facings cancel out halfway and cannot be normalized; the earlier facing then stays.
    if (glm::dot(facing, facing) > 1e-12f) pose.facing = glm::normalize(facing);
    return pose;
}

} // namespace vantreval
