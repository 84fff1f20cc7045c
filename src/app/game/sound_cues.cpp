/*
 * Maps game events to sounds with a gain, a pitch and a place, and spreads the lava's loop around
 * the moat. forEvents() goes through a frame's events in order and makes one cue for each, except
 * a click in a frame that pauses or resumes. The generator's state and the last footstep carry
 * over between frames, so the same seed and the same events give the same cues.
 */
#include "app/game/sound_cues.h"

#include <algorithm>
#include <cmath>

namespace vantreval {
namespace {

using audio::Group;

// Rows stand in the order of the Sound enumerators, since soundEntry() uses the enumerator as the
// index. The size comes from the enum: a row too many does not compile, but a missing one leaves
// the last entry with a null file.
constexpr std::array<SoundEntry, soundCount> soundTable = {{
    {"sounds/footstep_stone_1.wav", Group::effects, false},
    {"sounds/footstep_stone_2.wav", Group::effects, false},
    {"sounds/footstep_stone_3.wav", Group::effects, false},
    {"sounds/footstep_stone_4.wav", Group::effects, false},
    {"sounds/footstep_bridge_1.wav", Group::effects, false},
    {"sounds/footstep_bridge_2.wav", Group::effects, false},
    {"sounds/footstep_bridge_3.wav", Group::effects, false},
    {"sounds/footstep_bridge_4.wav", Group::effects, false},
    {"sounds/jump.wav", Group::effects, false},
    {"sounds/landing.wav", Group::effects, false},
    {"sounds/key_chime.wav", Group::effects, false},
    {"sounds/key_decoy.wav", Group::effects, false},
    {"sounds/bridge_appears.wav", Group::effects, false},
    {"sounds/fall.wav", Group::effects, false},
    {"sounds/respawn.wav", Group::effects, false},
    {"sounds/goal_locked.wav", Group::effects, false},
    {"sounds/win_fanfare.wav", Group::effects, false},
    {"sounds/pause_open.wav", Group::effects, false},
    {"sounds/pause_close.wav", Group::effects, false},
    {"sounds/menu_click.wav", Group::effects, false},
    {"sounds/lava_loop.ogg", Group::ambience, true},
    {"sounds/torch_loop.ogg", Group::ambience, true},
    {"sounds/music_loop.ogg", Group::music, true},
}};

// Counts on the four variants of a ground being neighbours in the enum; variant runs from 0 to 3.
// Bridge with variant 2 gives footstepBridge3.
Sound footstep(Ground ground, int variant) {
    const int first = ground == Ground::bridge ? static_cast<int>(Sound::footstepBridge1)
                                               : static_cast<int>(Sound::footstepStone1);
    return static_cast<Sound>(first + variant);
}

} // namespace

const SoundEntry& soundEntry(Sound sound) {
    return soundTable[static_cast<std::size_t>(sound)];
}

// Needs a state other than zero, because shifts and xors keep zero at zero. The top 24 bits fit a
// float exactly, so the result stays below 1.
float CueVariation::unit() {
    // xorshift32: the same sequence on every machine and library version.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

int CueVariation::below(int n) {
    return std::min(n - 1, static_cast<int>(unit() * static_cast<float>(n)));
}

float chimePitch(int keysCounted) {
    static constexpr std::array<int, 4> semitones = {0, 4, 7, 12};
    const int step = std::clamp(keysCounted, 1, 4) - 1;
    // Twelve semitones double the pitch: one key gives 1.0, two about 1.26, three about 1.50 and
    // four 2.0. Counts outside 1 to 4 take the nearest end.
    return std::exp2(static_cast<float>(semitones[static_cast<std::size_t>(step)]) / 12.0f);
}

// The gain rises evenly between the two speeds: 6.5 m/s gives 0.25 + 3.5 * 0.75 / 7 = 0.625.
float landingGain(float fallSpeed) {
    // A step down (~3 m/s) is soft; a fall from a wall's height (~10 m/s) is full.
    return std::clamp(0.25f + (fallSpeed - 3.0f) * (0.75f / 7.0f), 0.25f, 1.0f);
}

std::vector<SoundCue> SoundCues::forEvents(const GameEvents& events) {
    std::vector<SoundCue> cues;
    // Looked up over the whole frame first, so the click is dropped whether it comes before or
    // after the pause event.
    const bool pauseHeard = std::any_of(events.begin(), events.end(), [](const GameEvent& e) {
        return e.kind == GameEventKind::paused || e.kind == GameEventKind::resumed;
    });
    for (const GameEvent& event : events) {
        SoundCue cue;
        cue.where = event.where;
        switch (event.kind) {
        case GameEventKind::footstep: {
            // Draws from one variant fewer and steps over the last one, without a redraw: after
            // variant 1, the draws 0, 1, 2 become 0, 2, 3. Both grounds share the last variant.
            int variant = variation_.below(footstepVariants - 1);
            if (variant >= lastFootstep_ && lastFootstep_ >= 0) ++variant;
            lastFootstep_ = variant;
            cue.sound = footstep(event.ground, variant);
            cue.gain = 0.45f * (0.85f + 0.15f * variation_.unit());
            cue.pitch = 0.94f + 0.12f * variation_.unit();
            break;
        }
        case GameEventKind::jump:
            cue.sound = Sound::jump;
            cue.gain = 0.5f;
            cue.pitch = 0.97f + 0.06f * variation_.unit();
            break;
        case GameEventKind::landing:
            cue.sound = Sound::landing;
            cue.gain = landingGain(event.speed);
            cue.pitch = 1.05f - 0.15f * cue.gain;
            break;
        case GameEventKind::keyPickedUp:
            cue.sound = event.decoy ? Sound::keyDecoy : Sound::keyChime;
            cue.gain = 0.8f;
            cue.pitch = event.decoy ? 1.0f : chimePitch(event.keysCounted);
            break;
        case GameEventKind::bridgeAppeared:
            cue.sound = Sound::bridgeAppears;
            cue.atListener = true;
            break;
        case GameEventKind::fellIntoLava:
            cue.sound = Sound::fall;
            cue.gain = 0.8f;
            break;
        case GameEventKind::respawned:
            cue.sound = Sound::respawn;
            cue.gain = 0.7f;
            break;
        case GameEventKind::goalWithoutKeys:
            cue.sound = Sound::goalLocked;
            cue.gain = 0.7f;
            break;
        case GameEventKind::won:
            cue.sound = Sound::winFanfare;
            cue.atListener = true;
            break;
        case GameEventKind::paused:
        case GameEventKind::resumed:
            cue.sound = event.kind == GameEventKind::paused ? Sound::pauseOpen : Sound::pauseClose;
            cue.gain = 0.6f;
            cue.atListener = true;
            cue.interface = true;
            break;
        case GameEventKind::buttonPressed:
            // This continue belongs to the loop, not the switch: it goes on to the next event and
            // no cue is pushed.
            if (pauseHeard) continue;
            cue.sound = Sound::menuClick;
            cue.gain = 0.5f;
            cue.atListener = true;
            cue.interface = true;
            break;
        }
        cues.push_back(cue);
    }
    return cues;
}

std::vector<glm::vec3> lavaSoundPoints() {
    // The moat is a ring around the origin between the island (2.5 m) and the
    // pit's edge (6.5 m); its surface lies a little below the floor.
    constexpr int points = 6;
    constexpr float radius = 4.5f;
    std::vector<glm::vec3> result;
    for (int i = 0; i < points; ++i) {
        // The half step puts the points at 30, 90, 150 degrees and so on; the first lies at about
        // (3.9, -0.5, 2.25). The radius is the middle of the ring, (2.5 + 6.5) / 2.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / points;
        result.emplace_back(radius * std::cos(angle), -0.5f, radius * std::sin(angle));
    }
    return result;
}

} // namespace vantreval
