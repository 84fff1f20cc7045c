#pragma once
// Captions for the sounds that tell the player something, for those who
// cannot hear them: a key, the decoy, the bridge, a jump, a landing, the
// fall, the way back, the locked goal, the win, and the lava while it is
// near. Not the footsteps, the panels' clicks, the torch or the music. Each
// caption says where its sound comes from relative to the camera (left,
// right, behind) when it has a place of its own, and stays a few seconds.
// Pure logic over the frame's events: tested without a context.
#include "framework/audio/mixer_types.h"
#include "run/game_events.h"

#include <string>
#include <vector>

namespace vantreval {

enum class CaptionSide { none, left, right, behind };

enum class CaptionOf { jump, landing, key, decoy, bridge, fall, respawn, goalLocked, win, lava };

struct Caption {
    CaptionOf what = CaptionOf::jump;
    CaptionSide side = CaptionSide::none;
    std::string text; // in the player's language, the side included
    double until = 0.0; // real seconds when it goes
};

// Where a sound at `where` lies for ears at `ears`, across the ground: ahead
// (within 45 degrees of the view, or under the ears) counts as no side,
// behind is more than 135 degrees away.
CaptionSide sideOf(const audio::Listener& ears, const glm::vec3& where);

class SoundCaptions {
public:
    static constexpr double shownSeconds = 4.0;
    // The lava's caption goes this soon after the player has left the moat's side.
    static constexpr double lavaLingerSeconds = 1.5;
    static constexpr std::size_t mostShown = 3;
    // Nearer than this to the moat's outer edge, the lava is heard.
    static constexpr float lavaHeardWithin = 2.0f;

    explicit SoundCaptions(int keysToWin = 4) : keysToWin_(keysToWin) {}

    // The frame's events heard at `now`, with the ears where the camera is.
    // The player at `player`: near the moat the lava's caption shows (from
    // its side when the player is outside the ring, else from all round).
    void hear(const GameEvents& events, const audio::Listener& ears, const glm::vec3& player,
              double now);
    // What shows at `now`, oldest first (at most `mostShown`).
    std::vector<Caption> shown(double now) const;
    void clear() { captions_.clear(); }

private:
    // A caption already shown with the same words and side is kept in its
    // place and shown longer, so repeats do not pile up.
    void add(CaptionOf what, CaptionSide side, std::string text, double until);

    int keysToWin_;
    std::vector<Caption> captions_;
};

} // namespace vantreval
