// Captions for the sounds: which sounds get one and in what words, the side
// a placed sound comes from for a known camera, how long they stay, how many
// show at once, the lava while near; and the bot's whole run captioned.
#include "app/game/sound_captions.h"

#include "level/level_facts.h"
#include "physics/camera.h"
#include "support/bot_route.h"
#include "app/game/demo/bot_walk.h"
#include "support/headless_recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantreval {
namespace {

// Ears at 1.5 m over the ground at (x, z), looking along `forward` (across the ground).
audio::Listener earsAt(float x, float z, glm::vec3 forward) {
    return {{x, 1.5f, z}, glm::normalize(forward), {0.0f, 1.0f, 0.0f}};
}

GameEvent event(GameEventKind kind, glm::vec3 where = glm::vec3(0.0f), int keysCounted = 0,
                bool decoy = false) {
    GameEvent e;
    e.kind = kind;
    e.where = where;
    e.keysCounted = keysCounted;
    e.decoy = decoy;
    return e;
}

// Far from the moat, so that only the events caption.
constexpr float away = 20.0f;

TEST(SoundCaptions, EachSoundThatTellsSomethingHasItsWordsAndSide) {
    // The camera at (away, 0) looks along -z; the player stands 3 m ahead.
    const audio::Listener ears = earsAt(away, 0.0f, {0.0f, 0.0f, -1.0f});
    const glm::vec3 ahead(away, 0.0f, -3.0f), left(away - 4.0f, 0.0f, 0.0f),
        right(away + 4.0f, 0.0f, -1.0f), behind(away, 0.0f, 5.0f);
    const struct {
        GameEvent event;
        std::vector<std::string> shown; // empty: no caption
        CaptionSide side;
    } cases[] = {
        {event(GameEventKind::footstep, ahead), {}, CaptionSide::none},
        {event(GameEventKind::paused, ahead), {}, CaptionSide::none},
        {event(GameEventKind::resumed, ahead), {}, CaptionSide::none},
        {event(GameEventKind::buttonPressed, ahead), {}, CaptionSide::none},
        {event(GameEventKind::jump, ahead), {"Jump"}, CaptionSide::none},
        {event(GameEventKind::landing, left), {"Thud of a landing, on the left"}, CaptionSide::left},
        {event(GameEventKind::keyPickedUp, ahead, 2), {"A key chimes: 2 of 4"}, CaptionSide::none},
        {event(GameEventKind::keyPickedUp, right, 1, true),
         {"A decoy key clunks: it does not count, on the right"},
         CaptionSide::right},
        {event(GameEventKind::fellIntoLava, behind), {"Splash into the lava, behind"},
         CaptionSide::behind},
        {event(GameEventKind::respawned, ahead), {"Whoosh: back at the entrance"}, CaptionSide::none},
        {event(GameEventKind::goalWithoutKeys, ahead), {"The goal buzzes: not enough keys"},
         CaptionSide::none},
        // These two play at the ears: never a side, wherever the player stands.
        {event(GameEventKind::bridgeAppeared, behind), {"The bridge rumbles into place"},
         CaptionSide::none},
        {event(GameEventKind::won, left), {"Fanfare"}, CaptionSide::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event.kind));
        SoundCaptions captions;
        captions.hear({c.event}, ears, ahead, 10.0);
        std::vector<std::string> shown;
        for (const Caption& caption : captions.shown(10.0)) {
            shown.push_back(caption.text);
            EXPECT_EQ(caption.side, c.side);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(SoundCaptions, TheSideFollowsTheCamerasTurn) {
    const glm::vec3 sound(0.0f, 0.0f, -10.0f);
    const struct {
        glm::vec3 forward;
        CaptionSide side;
    } cases[] = {
        {{0.0f, 0.0f, -1.0f}, CaptionSide::none},    // straight ahead
        {{0.5f, 0.0f, -1.0f}, CaptionSide::none},    // 27 degrees off: still ahead
        {{1.0f, 0.0f, 0.0f}, CaptionSide::left},     // looking along +x
        {{-1.0f, 0.0f, 0.0f}, CaptionSide::right},   // along -x
        {{0.0f, 0.0f, 1.0f}, CaptionSide::behind},   // away from it
        {{1.0f, 0.0f, 1.5f}, CaptionSide::behind},   // 146 degrees off
        {{0.0f, -1.0f, -0.2f}, CaptionSide::none},   // looking down: the ground's part ahead
    };
    for (const auto& c : cases)
        EXPECT_EQ(sideOf(earsAt(0.0f, 0.0f, c.forward), sound), c.side)
            << c.forward.x << " " << c.forward.y << " " << c.forward.z;
    EXPECT_EQ(sideOf(earsAt(0.0f, 0.0f, {1.0f, 0.0f, 0.0f}), {0.2f, -3.0f, 0.1f}), CaptionSide::none)
        << "under the ears";
}

TEST(SoundCaptions, TheyStayAFewSecondsNoMoreThanThreeAndRepeatsDoNotPileUp) {
    const audio::Listener ears = earsAt(away, 0.0f, {0.0f, 0.0f, -1.0f});
    const glm::vec3 player(away, 0.0f, -3.0f);
    SoundCaptions captions;
    const auto texts = [&captions](double now) {
        std::vector<std::string> shown;
        for (const Caption& caption : captions.shown(now))
            shown.push_back(caption.text);
        return shown;
    };
    captions.hear({event(GameEventKind::jump, player)}, ears, player, 0.0);
    captions.hear({event(GameEventKind::landing, player)}, ears, player, 1.0);
    captions.hear({event(GameEventKind::jump, player)}, ears, player, 2.0); // shown: longer
    EXPECT_EQ(texts(2.0), (std::vector<std::string>{"Jump", "Thud of a landing"}));
    EXPECT_EQ(texts(4.5), (std::vector<std::string>{"Jump", "Thud of a landing"}));
    EXPECT_EQ(texts(5.5), std::vector<std::string>{"Jump"}) << "the landing's time is up";
    EXPECT_TRUE(texts(6.0).empty());

    // A fourth at once takes the oldest's place.
    captions.hear({event(GameEventKind::keyPickedUp, player, 1),
                   event(GameEventKind::keyPickedUp, player, 2),
                   event(GameEventKind::keyPickedUp, player, 3),
                   event(GameEventKind::keyPickedUp, player, 4)},
                  ears, player, 10.0);
    EXPECT_EQ(texts(10.0), (std::vector<std::string>{"A key chimes: 2 of 4", "A key chimes: 3 of 4",
                                                     "A key chimes: 4 of 4"}));
}

TEST(SoundCaptions, TheLavaShowsWhileNearFromItsSideForTheCamera) {
    // The player stands outside the ring at +z, 1 m from its edge; the lava
    // lies towards -z from there.
    const glm::vec3 player(0.0f, 0.0f, level::moatOuterRadius + 1.0f);
    const float eyeZ = player.z + 3.0f;
    const struct {
        glm::vec3 forward;
        std::string text;
    } cases[] = {
        {{0.0f, 0.0f, -1.0f}, "Lava bubbles"}, // looking at the centre: ahead
        {{1.0f, 0.0f, 0.0f}, "Lava bubbles, on the left"},
        {{-1.0f, 0.0f, 0.0f}, "Lava bubbles, on the right"},
        {{0.0f, 0.0f, 1.0f}, "Lava bubbles, behind"},
    };
    for (const auto& c : cases) {
        SoundCaptions captions;
        captions.hear({}, earsAt(0.0f, eyeZ, c.forward), player, 0.0);
        const std::vector<Caption> shown = captions.shown(0.0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].what, CaptionOf::lava);
        EXPECT_EQ(shown[0].text, c.text);
    }
    // One caption that follows the turn, gone soon after the player walks away.
    SoundCaptions captions;
    captions.hear({}, earsAt(0.0f, eyeZ, {1.0f, 0.0f, 0.0f}), player, 0.0);
    captions.hear({}, earsAt(0.0f, eyeZ, {0.0f, 0.0f, 1.0f}), player, 0.1);
    ASSERT_EQ(captions.shown(0.1).size(), 1u);
    EXPECT_EQ(captions.shown(0.1)[0].side, CaptionSide::behind);
    const glm::vec3 far(0.0f, 0.0f, level::moatOuterRadius + SoundCaptions::lavaHeardWithin + 1.0f);
    captions.hear({}, earsAt(0.0f, far.z + 3.0f, {0.0f, 0.0f, -1.0f}), far, 1.0);
    EXPECT_EQ(captions.shown(1.0).size(), 1u);
    captions.hear({}, earsAt(0.0f, far.z + 3.0f, {0.0f, 0.0f, -1.0f}), far, 2.0);
    EXPECT_TRUE(captions.shown(2.0).empty());
    // On the island it is all round: no side.
    captions.hear({}, earsAt(0.0f, 3.0f, {1.0f, 0.0f, 0.0f}), glm::vec3(0.0f), 3.0);
    ASSERT_EQ(captions.shown(3.0).size(), 1u);
    EXPECT_EQ(captions.shown(3.0)[0].side, CaptionSide::none);
}

// The bot's run on the shipped level, captioned as it plays with the run's
// camera as the ears: a caption for every key in the order taken (the decoy
// as the decoy), the bridge after the fourth, the lava by the moat, the
// fanfare last, and none for the footsteps.
TEST(SoundCaptions, TheBotsRunGivesACaptionPerKeyInOrder) {
    ASSERT_TRUE(testing::shippedRoute()) << "no route through the shipped level";
    World world(level::shippedLevelShared(), testing::headlessLevel(), false);
    SoundCaptions captions(world.state().keysToWin);
    std::vector<Caption> appeared; // each caption as it first shows
    std::vector<std::string> last;
    bool lavaShown = false;
    double now = 0.0;
    BotWalkOptions options;
    options.afterStep = [&](const World& run, const GameEvents& events) {
        now += 1.0 / 60.0;
        const Camera& eye = run.camera();
        const glm::vec3 looked = Camera::orbitCentre(run.playerPosition());
        captions.hear(events, {eye.position, glm::normalize(looked - eye.position), {0, 1, 0}},
                      run.playerPosition(), now);
        std::vector<std::string> texts;
        bool lava = false;
        for (const Caption& caption : captions.shown(now)) {
            texts.push_back(caption.text);
            // The lava's words change with its side: it counts once per approach.
            if (caption.what == CaptionOf::lava) {
                lava = true;
                if (!lavaShown) appeared.push_back(caption);
            } else if (std::find(last.begin(), last.end(), caption.text) == last.end()) {
                appeared.push_back(caption);
            }
        }
        last = texts;
        lavaShown = lava;
    };
    const BotWalk walk = walkRoute(world, *testing::shippedRoute(), options);
    ASSERT_TRUE(world.state().gameWon);

    std::vector<std::string> keysTaken, keysCaptioned;
    for (const GameEvent& e : walk.events)
        if (e.kind == GameEventKind::keyPickedUp)
            keysTaken.push_back(e.decoy ? "A decoy key clunks: it does not count"
                                        : "A key chimes: " + std::to_string(e.keysCounted) +
                                              " of 4");
    ASSERT_GE(keysTaken.size(), 4u) << "the four keys to win";
    std::vector<CaptionOf> order;
    for (const Caption& c : appeared) {
        if (c.what == CaptionOf::key || c.what == CaptionOf::decoy) {
            // The key is where the player is: ahead of the camera, no side.
            keysCaptioned.push_back(c.text);
            EXPECT_EQ(c.side, CaptionSide::none) << c.text;
        }
        if (c.what != CaptionOf::jump && c.what != CaptionOf::landing) order.push_back(c.what);
    }
    EXPECT_EQ(keysCaptioned, keysTaken);
    // The start lies by the moat, so the lava shows at once; the bridge
    // comes after the fourth key, the lava again on the way over it, the
    // fanfare last.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order.front(), CaptionOf::lava);
    const auto bridge = std::find(order.begin(), order.end(), CaptionOf::bridge);
    ASSERT_NE(bridge, order.end());
    EXPECT_EQ(std::count(bridge, order.end(), CaptionOf::key), 0) << "a key after the bridge";
    EXPECT_NE(std::find(bridge, order.end(), CaptionOf::lava), order.end())
        << "no lava on the way to the goal";
    EXPECT_EQ(order.back(), CaptionOf::win);
}

} // namespace
} // namespace vantreval
