#pragma once
// Which sound the game plays for what happened, how loud and at what pitch:
// pure logic over the frame's events, so it is tested without a device. The
// sound table is also the asset generator's list of files to write.
#include "run/game_events.h"
#include "framework/audio/mixer_types.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace vantreval {

enum class Sound {
    footstepStone1,
    footstepStone2,
    footstepStone3,
    footstepStone4,
    footstepBridge1,
    footstepBridge2,
    footstepBridge3,
    footstepBridge4,
    jump,
    landing,
    keyChime,
    keyDecoy,
    bridgeAppears,
    fall,
    respawn,
    goalLocked,
    winFanfare,
    pauseOpen,
    pauseClose,
    menuClick,
    lavaLoop,
    torchLoop,
    musicLoop,
};
inline constexpr std::size_t soundCount = static_cast<std::size_t>(Sound::musicLoop) + 1;
inline constexpr int footstepVariants = 4;

struct SoundEntry {
    const char* file; // under the asset tree
    audio::Group group;
    bool loop;
};
const SoundEntry& soundEntry(Sound sound);

// One sound to start: at `where` in the world, or at the listener when
// `atListener` (interface sounds, the fanfare). `interface` sounds keep
// playing through a pause.
struct SoundCue {
    Sound sound = Sound::footstepStone1;
    float gain = 1.0f;
    float pitch = 1.0f;
    glm::vec3 where{0.0f};
    bool atListener = false;
    bool interface = false;
};

// Small deterministic generator for the variation (variant, pitch, level).
class CueVariation {
public:
    explicit CueVariation(std::uint32_t seed = 0x5eedu) : state_(seed) {}
    float unit(); // [0, 1)
    int below(int n);

private:
    std::uint32_t state_;
};

// The chime's pitch rises a step of a major arpeggio with each key counted,
// an octave up at the fourth: progress you can hear.
float chimePitch(int keysCounted);
// A harder landing is louder and a little lower.
float landingGain(float fallSpeed);

// The sounds for one frame's events, in their order. Footsteps pick a variant
// of their ground (never the last one again) with small pitch and level changes.
// A panel's button clicks, unless it paused or resumed: that has its own sound.
class SoundCues {
public:
    explicit SoundCues(std::uint32_t seed = 0x5eedu) : variation_(seed) {}
    std::vector<SoundCue> forEvents(const GameEvents& events);

private:
    CueVariation variation_;
    int lastFootstep_ = -1;
};

// Where the lava loop plays from: points around the moat, so that it swells
// as the player nears the edge and moves as the camera turns.
std::vector<glm::vec3> lavaSoundPoints();

} // namespace vantreval
