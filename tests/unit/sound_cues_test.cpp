// Which sound each event makes: the rising chime, varied footsteps that
// follow the ground, the landing's weight, the interface sounds of a pause
// and of the panels' buttons.
#include "app/game/game_sound.h"
#include "app/game/sound_cues.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace vantreval;

// Every event gets the same place away from the origin, so a cue that carries the place on can be
// told from one left at zero. Count, decoy flag, ground and speed keep their defaults until a test
// sets them.
GameEvent event(GameEventKind kind) {
    GameEvent e;
    e.kind = kind;
    e.where = {1.0f, 2.0f, 3.0f};
    return e;
}

// All five events go through one forEvents call, and each is expected to give one cue in the same
// order, so the index of a cue is the index of its event.
TEST(SoundCues, KeyChimeRisesWithEveryKeyCountedAndTheDecoySoundsApart) {
    SoundCues cues;
    GameEvents events;
    for (int counted = 1; counted <= 4; ++counted) {
        GameEvent e = event(GameEventKind::keyPickedUp);
        e.keysCounted = counted;
        events.push_back(e);
    }
    GameEvent decoy = event(GameEventKind::keyPickedUp);
    decoy.decoy = true;
    // The decoy carries a count too, so its sound has to be chosen by the flag and not by the
    // number.
    decoy.keysCounted = 2;
    events.push_back(decoy);
    const std::vector<SoundCue> played = cues.forEvents(events);
    ASSERT_EQ(played.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(played[i].sound, Sound::keyChime);
        EXPECT_EQ(played[i].where, glm::vec3(1.0f, 2.0f, 3.0f)) << "where the key was taken";
        // Three steps of more than 1.1 multiply to over 1.33, so with the fourth chime at 2.0 the
        // first must lie below about 1.5.
        if (i > 0) {
            EXPECT_GT(played[i].pitch, played[i - 1].pitch * 1.1f) << "a step you can hear";
        }
    }
    EXPECT_NEAR(played[3].pitch, 2.0f, 1e-4f) << "the fourth key an octave up";
    EXPECT_EQ(played[4].sound, Sound::keyDecoy);
}

TEST(SoundCues, FootstepsFollowTheGroundNeverRepeatAVariantAndVaryALittle) {
    SoundCues cues(42);
    GameEvents events;
    for (int i = 0; i < 200; ++i) {
        GameEvent e = event(GameEventKind::footstep);
        // Steps 0 to 99 are on stone and 100 to 199 on the bridge, all through one SoundCues, so
        // the change of ground happens in mid-walk.
        e.ground = i < 100 ? Ground::stone : Ground::bridge;
        events.push_back(e);
    }
    const std::vector<SoundCue> played = cues.forEvents(events);
    ASSERT_EQ(played.size(), 200u);
    std::set<Sound> stone, bridge;
    std::set<float> pitches;
    for (std::size_t i = 0; i < played.size(); ++i) {
        // This needs the variants of a ground to be neighbours in Sound, counted up from the one
        // ending in 1. Reordering the enumerators breaks the range check below.
        const int index = static_cast<int>(played[i].sound);
        const int first =
            static_cast<int>(i < 100 ? Sound::footstepStone1 : Sound::footstepBridge1);
        ASSERT_GE(index, first);
        ASSERT_LT(index, first + footstepVariants);
        (i < 100 ? stone : bridge).insert(played[i].sound);
        // Step 0 has none before it, and step 100 is the first on the other ground, where a
        // comparison would say nothing about repeats.
        if (i > 0 && i != 100) {
            EXPECT_NE(played[i].sound, played[i - 1].sound) << i;
        }
        EXPECT_GT(played[i].pitch, 0.9f);
        EXPECT_LT(played[i].pitch, 1.1f);
        EXPECT_GT(played[i].gain, 0.3f);
        EXPECT_LE(played[i].gain, 0.45f);
        EXPECT_FALSE(played[i].atListener) << "the adventurer's feet are in the world";
        pitches.insert(played[i].pitch);
    }
    // Each ground has 100 steps in which to bring up all its variants. The 4 is written out here,
    // so it must change along with footstepVariants.
    EXPECT_EQ(stone.size(), 4u);
    EXPECT_EQ(bridge.size(), 4u);
    EXPECT_GT(pitches.size(), 150u) << "pitch varies from step to step";
    // The same seed gives the same steps (replays sound the same).
    SoundCues again(42);
    // The pitches must match exactly, not nearly: the same seed and the same events in the same
    // order have to lead to the same choices.
    const std::vector<SoundCue> replayed = again.forEvents(events);
    for (std::size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ(replayed[i].pitch, played[i].pitch);
}

TEST(SoundCues, EachEventHasItsSoundAndPlace) {
    struct Case {
        GameEventKind kind;
        Sound sound;
        bool atListener;
        bool interface;
    };
    // The two flags are separate: the bridge and the fanfare play at the listener without being
    // interface sounds, while the three interface sounds are also at the listener.
    const Case cases[] = {
        {GameEventKind::jump, Sound::jump, false, false},
        {GameEventKind::landing, Sound::landing, false, false},
        {GameEventKind::bridgeAppeared, Sound::bridgeAppears, true, false},
        {GameEventKind::fellIntoLava, Sound::fall, false, false},
        {GameEventKind::respawned, Sound::respawn, false, false},
        {GameEventKind::goalWithoutKeys, Sound::goalLocked, false, false},
        {GameEventKind::won, Sound::winFanfare, true, false},
        {GameEventKind::paused, Sound::pauseOpen, true, true},
        {GameEventKind::resumed, Sound::pauseClose, true, true},
        {GameEventKind::buttonPressed, Sound::menuClick, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(soundEntry(c.sound).file);
        // A new SoundCues and a single event per row keep the button's click apart from the pause
        // and resume sounds, which would replace it in the same call.
        SoundCues cues;
        const std::vector<SoundCue> played = cues.forEvents({event(c.kind)});
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].sound, c.sound);
        EXPECT_EQ(played[0].atListener, c.atListener);
        EXPECT_EQ(played[0].interface, c.interface);
        EXPECT_GT(played[0].gain, 0.0f);
    }
}

// Resume (and an Options button that pauses first) has the pause's own
// sound; a click over it would be heard twice.
TEST(SoundCues, APanelButtonClicksUnlessItPausedOrResumed) {
    // The kinds are handed over together, as the events of one frame, because a click is dropped
    // only when a pause or resume comes in the same list.
    const auto heard = [](std::initializer_list<GameEventKind> kinds) {
        GameEvents events;
        for (GameEventKind kind : kinds)
            events.push_back(event(kind));
        std::vector<Sound> sounds;
        for (const SoundCue& cue : SoundCues().forEvents(events))
            sounds.push_back(cue.sound);
        return sounds;
    };
    using K = GameEventKind;
    EXPECT_EQ(heard({K::buttonPressed, K::resumed}), std::vector{Sound::pauseClose});
    EXPECT_EQ(heard({K::buttonPressed, K::paused}), std::vector{Sound::pauseOpen});
    // Only the first sound is compared, since the footstep after it may be any of its variants.
    EXPECT_EQ(heard({K::buttonPressed, K::footstep}).front(), Sound::menuClick)
        << "other sounds of the frame leave the click alone";
}

// Since gain must grow at each speed and end at 1.0, it has to be still below 1.0 at speed 8: a
// limit reached earlier would fail here.
TEST(SoundCues, AHarderLandingIsLouderAndLower) {
    SoundCues cues;
    GameEvents events;
    for (float speed : {2.0f, 5.0f, 8.0f, 12.0f}) {
        GameEvent e = event(GameEventKind::landing);
        e.speed = speed;
        events.push_back(e);
    }
    const std::vector<SoundCue> played = cues.forEvents(events);
    for (std::size_t i = 1; i < played.size(); ++i) {
        EXPECT_GT(played[i].gain, played[i - 1].gain);
        EXPECT_LT(played[i].pitch, played[i - 1].pitch);
    }
    EXPECT_FLOAT_EQ(played.back().gain, 1.0f);
}

TEST(SoundCues, LavaPlaysFromAllRoundTheMoat) {
    const std::vector<glm::vec3> points = lavaSoundPoints();
    ASSERT_GE(points.size(), 4u);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : points) {
        const float radius = std::hypot(p.x, p.z);
        EXPECT_GT(radius, 2.5f) << "outside the island";
        EXPECT_LT(radius, 6.5f) << "inside the pit's edge";
        centre += p / static_cast<float>(points.size());
    }
    // Points spread evenly cancel out in the mean, while points bunched on one side at radius 4
    // would leave it near 4. Height counts here too, unlike in the radius, so a mean height beyond
    // 0.6 fails as well.
    EXPECT_LT(glm::length(centre), 0.6f) << "spread all round, not on one side";
}

// The loop needs the Sound values to run from 0 to soundCount - 1 without gaps. A file named twice
// enters the set once and leaves it too small.
TEST(SoundCues, TheTableNamesEveryFileOnceInTheSoundsFolder) {
    std::set<std::string> files;
    for (std::size_t i = 0; i < soundCount; ++i) {
        const SoundEntry& entry = soundEntry(static_cast<Sound>(i));
        const std::string file = entry.file;
        EXPECT_EQ(file.rfind("sounds/", 0), 0u) << file;
        // Comparing the two truths checks both directions: a loop must be .ogg, and an .ogg must
        // be a loop.
        EXPECT_EQ(file.ends_with(".ogg"), entry.loop) << "loops are Ogg Vorbis, effects WAV";
        files.insert(file);
    }
    EXPECT_EQ(files.size(), soundCount);
}

TEST(SoundCues, TheEarsSitAtTheCameraAndLookWhereItLooks) {
    // The view runs along no axis and slopes down, so a swapped or negated axis shows up. From eye
    // to target is (-3, -2, 4), of length 5.39 with 5 across the ground, which puts the y of the
    // up vector at about 0.93.
    const glm::vec3 eye(4.0f, 3.0f, -2.0f), target(1.0f, 1.0f, 2.0f);
    const audio::Listener ears =
        listenerFromView(glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_LT(glm::length(ears.position - eye), 1e-4f);
    EXPECT_LT(glm::length(ears.forward - glm::normalize(target - eye)), 1e-4f);
    EXPECT_NEAR(glm::dot(ears.up, ears.forward), 0.0f, 1e-4f);
    EXPECT_GT(ears.up.y, 0.5f);
}

} // namespace
