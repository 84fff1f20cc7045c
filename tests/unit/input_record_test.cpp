// The frame's input record: what the window's events gather into it, and
// what applying it does to what a run's records control. No window, no GL.
#include "run/input_record.h"
#include "app/glfw_input.h"
#include "physics/camera.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantreval {
namespace {

// A run's part that records change: its toggles and its camera.
struct TestRun {
    RunToggles toggles;
    Camera camera;
    // The toggles and the camera are changed in place and keep their values from one frame to the
    // next; the return value carries what is asked of the world outside them.
    InputEffects apply(const InputRecord& record) {
        return applyInputRecord(record, toggles, camera);
    }
};

// Every value a record can change, so a case that changes one value also
// proves it changed nothing else.
struct Controlled {
    // The order of these members matters: read() and atStart() fill them by position, and two
    // swapped flags would still compile. A new member belongs in read(), run(), atStart() and
    // expectSame() as well; left out of the last, it would go unchecked.
    bool isWalking, isIdle, wireframe, backfaceCulling, boostMode, drawNormals, drawTexcoords,
        gammaCorrection, hdrEnabled, bloomEnabled, showHud, pbrPreview;
    float exposure;
    int health;
    float yaw, pitch, distance;

    static Controlled read(const TestRun& run) {
        const RunToggles& t = run.toggles;
        // Positional, in the order of the declaration above: twelve flags, then exposure, health,
        // yaw, pitch and distance.
        return {t.isWalking,  t.isIdle,       t.wireframe,     t.backfaceCulling,
                t.boostMode,  t.drawNormals,  t.drawTexcoords, t.gammaCorrection,
                t.hdrEnabled, t.bloomEnabled, t.showHud,       t.pbrPreview,
                t.exposure,   t.health,       run.camera.yaw,  run.camera.pitch,
                run.camera.distance};
    }
    // The inverse of read(): builds a run in exactly this state, so a case can begin anywhere, for
    // instance with the exposure at 0.05. Whatever Controlled does not hold keeps its default.
    TestRun run() const {
        TestRun r;
        RunToggles& t = r.toggles;
        t.isWalking = isWalking;
        t.isIdle = isIdle;
        t.wireframe = wireframe;
        t.backfaceCulling = backfaceCulling;
        t.boostMode = boostMode;
        t.drawNormals = drawNormals;
        t.drawTexcoords = drawTexcoords;
        t.gammaCorrection = gammaCorrection;
        t.hdrEnabled = hdrEnabled;
        t.bloomEnabled = bloomEnabled;
        t.showHud = showHud;
        t.pbrPreview = pbrPreview;
        t.exposure = exposure;
        t.health = health;
        r.camera.yaw = yaw;
        r.camera.pitch = pitch;
        r.camera.distance = distance;
        return r;
    }
};

// The toggles' defaults, health 100, the camera at rest.
Controlled atStart() {
    // By position, the flags that start true are isIdle, hdrEnabled, bloomEnabled and showHud. The
    // numbers are exposure 0.5, health 100, yaw 0, pitch 0 and distance 3.
    return {false, true, false, false, false, false, false, false, true,
            true,  true, false, 0.5f,  100,   0.0f,  0.0f,  3.0f};
}

// The first argument is the state reached, the second the one expected. Failures name the member,
// and the caller's SCOPED_TRACE names the case.
void expectSame(const Controlled& a, const Controlled& e) {
    EXPECT_EQ(a.isWalking, e.isWalking);
    EXPECT_EQ(a.isIdle, e.isIdle);
    EXPECT_EQ(a.wireframe, e.wireframe);
    EXPECT_EQ(a.backfaceCulling, e.backfaceCulling);
    EXPECT_EQ(a.boostMode, e.boostMode);
    EXPECT_EQ(a.drawNormals, e.drawNormals);
    EXPECT_EQ(a.drawTexcoords, e.drawTexcoords);
    EXPECT_EQ(a.gammaCorrection, e.gammaCorrection);
    EXPECT_EQ(a.hdrEnabled, e.hdrEnabled);
    EXPECT_EQ(a.bloomEnabled, e.bloomEnabled);
    EXPECT_EQ(a.showHud, e.showHud);
    EXPECT_EQ(a.pbrPreview, e.pbrPreview);
    // Exposure moves in steps of 0.1, which floats can't hold exactly, so 0.5 plus two steps may
    // miss 0.7 by a rounding error.
    EXPECT_NEAR(a.exposure, e.exposure, 1e-6f);
    EXPECT_EQ(a.health, e.health);
    EXPECT_FLOAT_EQ(a.yaw, e.yaw);
    EXPECT_FLOAT_EQ(a.pitch, e.pitch);
    EXPECT_FLOAT_EQ(a.distance, e.distance);
}

// All the listed commands belong to one frame. A case that needs them in separate frames passes
// several records instead.
InputRecord commands(std::vector<GameCommand> list) {
    InputRecord record;
    record.commands = std::move(list);
    return record;
}

// The direction and the held flag are separate because neither follows from the other: opposite
// keys give a zero direction while held, and a stick's tilt gives a direction with no key held.
InputRecord moving(glm::vec2 move, bool held) {
    InputRecord record;
    record.move = move;
    record.movementHeld = held;
    return record;
}

// The turn is in cursor pixels and the zoom in wheel steps; turning them into radians and distance
// is left to applying the record.
InputRecord turning(glm::dvec2 pixels, double scrollSteps = 0.0) {
    InputRecord record;
    record.turn = pixels;
    record.zoom = scrollSteps;
    return record;
}

// "before" and "after" are edits, not whole states. "after" runs on a copy of the start that
// "before" has already changed, so a member neither of them touches is expected to keep its
// starting value.
struct RecordCase {
    std::string name;
    std::function<void(Controlled&)> before; // changes to the start state
    std::vector<InputRecord> frames;         // applied in order
    std::function<void(Controlled&)> after;  // what the frames change
};

std::vector<RecordCase> recordCases() {
    using C = GameCommand;
    const auto none = [](Controlled&) {};
    // Returns an edit that sets both flags, since walking and idle are expected to be opposites.
    // It also serves as a "before", to start a case from a walk.
    auto walking = [](bool walk) {
        return [walk](Controlled& s) {
            s.isWalking = walk;
            s.isIdle = !walk;
        };
    };
    // The limits here act one step late. Exposure goes from 0.05 to -0.05 on one press, and three
    // presses end at 0. Health moves by 2: 98 goes to 100, and only the next step up gives 0; from
    // -1 a step down gives 99 and the one after it 97. Zoom, by contrast, is held to its range at
    // once: one wheel step takes 0.5 off the distance, and ten steps stop at 1.
    std::vector<RecordCase> cases = {
        {"forward walks", none, {moving({0, 1}, true)}, walking(true)},
        {"opposite keys cancel but still walk", none, {moving({0, 0}, true)}, walking(true)},
        {"a stick's tilt walks without a key", none, {moving({0.3f, 0}, false)}, walking(true)},
        {"nothing held stands", walking(true), {InputRecord{}}, walking(false)},
        {"a toggle twice in one frame is back",
         none,
         {commands({C::toggleHud, C::toggleHud})},
         none},
        {"exposure down once from 0.05 goes below 0",
         [](Controlled& s) { s.exposure = 0.05f; },
         {commands({C::exposureDown})},
         [](Controlled& s) { s.exposure = -0.05f; }},
        {"exposure down from 0.05 three times ends at 0",
         [](Controlled& s) { s.exposure = 0.05f; },
         {commands({C::exposureDown}), commands({C::exposureDown}), commands({C::exposureDown})},
         [](Controlled& s) { s.exposure = 0.0f; }},
        {"exposure up twice",
         none,
         {commands({C::exposureUp, C::exposureUp})},
         [](Controlled& s) { s.exposure = 0.7f; }},
        // J and K come on press and on release: one tap is two steps.
        {"K one step from 98",
         [](Controlled& s) { s.health = 98; },
         {commands({C::healthUp})},
         [](Controlled& s) { s.health = 100; }},
        {"K from 98 reaches 100, then wraps to 0",
         [](Controlled& s) { s.health = 98; },
         {commands({C::healthUp}), commands({C::healthUp})},
         [](Controlled& s) { s.health = 0; }},
        {"J from 0 goes below 0",
         [](Controlled& s) { s.health = 0; },
         {commands({C::healthDown})},
         [](Controlled& s) { s.health = -2; }},
        {"J below 0 wraps to 99, then steps down",
         [](Controlled& s) { s.health = -1; },
         {commands({C::healthDown}), commands({C::healthDown})},
         [](Controlled& s) { s.health = 97; }},
        {"cursor pixels turn the camera, moving down raises the pitch",
         none,
         {turning({10, -20})},
         [](Controlled& s) {
             // Ten pixels give 0.05, so one pixel is 0.005 radians; twenty pixels up give -0.1 of
             // pitch by the same scale.
             s.yaw = 0.05f;
             s.pitch = -0.1f;
         }},
        {"the pitch stops at 89 degrees down",
         none,
         {turning({0, 1e6})},
         [](Controlled& s) { s.pitch = Camera::maxPitch; }},
        {"the pitch stops at 89 degrees up and turns back from there",
         none,
         {turning({0, -1e6}), turning({100, 20})},
         [](Controlled& s) {
             // The huge first turn leaves the pitch at the limit itself and not beyond it. The
             // next 20 pixels therefore show at once as 0.1, with no excess to undo first; the 100
             // sideways give 0.5 of yaw.
             s.yaw = 0.5f;
             s.pitch = -Camera::maxPitch + 0.1f;
         }},
        {"one scroll step in",
         none,
         {turning({0, 0}, 1.0)},
         [](Controlled& s) { s.distance = 2.5f; }},
        {"scrolling far in stops at 1",
         none,
         {turning({0, 0}, 10.0)},
         [](Controlled& s) { s.distance = 1.0f; }},
        {"scrolling far out stops at 3",
         [](Controlled& s) { s.distance = 1.5f; },
         {turning({0, 0}, -100.0)},
         [](Controlled& s) { s.distance = 3.0f; }},
    };
    // Each toggle flips its own flag and no other.
    struct Toggle {
        const char* key;
        C command;
        // A pointer to member, so one lambda can flip whichever flag the entry names.
        bool Controlled::*flag;
    };
    for (const Toggle t : {Toggle{"F1", C::toggleWireframe, &Controlled::wireframe},
                           Toggle{"F2", C::toggleCulling, &Controlled::backfaceCulling},
                           Toggle{"F6", C::toggleBoost, &Controlled::boostMode},
                           Toggle{"N", C::toggleNormals, &Controlled::drawNormals},
                           Toggle{"T", C::toggleTexcoords, &Controlled::drawTexcoords},
                           Toggle{"G", C::toggleGamma, &Controlled::gammaCorrection},
                           Toggle{"R", C::toggleHdr, &Controlled::hdrEnabled},
                           Toggle{"B", C::toggleBloom, &Controlled::bloomEnabled},
                           Toggle{"H", C::toggleHud, &Controlled::showHud},
                           Toggle{"P", C::togglePbrPreview, &Controlled::pbrPreview}}) {
        // The lambda captures t by value: it runs long after this loop has ended, when the loop's
        // variable is gone.
        cases.push_back(
            {std::string("toggle ") + t.key, none, {commands({t.command})}, [t](Controlled& s) {
                 // The dot in t.flag binds tighter than ".*", so this reads the pointer from t and
                 // then applies it to s.
                 s.*t.flag = !(s.*t.flag);
             }});
    }
    return cases;
}

TEST(InputRecord, EachRecordChangesWhatItAsksForAndNothingElse) {
    for (const RecordCase& c : recordCases()) {
        SCOPED_TRACE(c.name);
        Controlled start = atStart();
        // Must come before the run is built and before expected is copied, as both start from the
        // edited state.
        c.before(start);
        TestRun run = start.run();
        for (const InputRecord& frame : c.frames)
            run.apply(frame);
        // Copied from the start and not read back from the run, so an unwanted change to any
        // member shows up as a difference.
        Controlled expected = start;
        c.after(expected);
        expectSame(Controlled::read(run), expected);
    }
}

// Every command the key table binds, against what it asks of the world
// outside the game's state; a command the table gains must be added here.
TEST(InputRecord, EachBoundCommandAsksTheWorldForExactlyItsEffect) {
    using C = GameCommand;
    struct Expected {
        // Everything defaults to false, so {} in the map below means that the command asks nothing
        // of the world outside, and each other entry names just its one effect.
        bool close = false, polygonMode = false, culling = false, fullscreen = false,
             screenshot = false, mute = false, ghost = false;
    };
    // toggleWireframe and toggleCulling appear here although they also flip a flag of the run: the
    // changed flag has to be passed on to the outside. The plain toggles, such as gamma and bloom,
    // change the run and ask for nothing.
    const std::map<C, Expected> effects = {
        {C::quit, {.close = true}},
        {C::toggleWireframe, {.polygonMode = true}},
        {C::toggleCulling, {.culling = true}},
        {C::toggleFullscreen, {.fullscreen = true}},
        {C::screenshot, {.screenshot = true}},
        {C::toggleMute, {.mute = true}},
        {C::toggleGhost, {.ghost = true}},
        {C::toggleBoost, {}}, {C::toggleNormals, {}}, {C::toggleTexcoords, {}},
        {C::toggleGamma, {}}, {C::toggleHdr, {}}, {C::toggleBloom, {}}, {C::toggleHud, {}},
        {C::togglePbrPreview, {}}, {C::exposureUp, {}}, {C::exposureDown, {}},
        {C::healthDown, {}}, {C::healthUp, {}},
        // The game's own (pause, controls panel, the Mazes page): nothing outside.
        {C::togglePause, {}}, {C::showControls, {}}, {C::openOptions, {}}, {C::openMazes, {}},
        {C::playMazeAgain, {}},
    };
    // Loops over the key table rather than over the map, so a newly bound command without an entry
    // fails here. An entry for a command that is no longer bound would go unnoticed.
    for (const C command : boundCommands(defaultKeyTable())) {
        SCOPED_TRACE(static_cast<int>(command));
        const auto expected = effects.find(command);
        // Has to be an ASSERT: the lines below dereference the iterator, which must not be end().
        ASSERT_NE(expected, effects.end()) << "a bound command without its expected effects";
        // A fresh run for each command, so no effect can depend on the ones applied before.
        TestRun run = atStart().run();
        const InputEffects got = run.apply(commands({command}));
        EXPECT_EQ(got.closeWindow, expected->second.close);
        EXPECT_EQ(got.polygonModeChanged, expected->second.polygonMode);
        EXPECT_EQ(got.cullingChanged, expected->second.culling);
        EXPECT_EQ(got.toggleFullscreen, expected->second.fullscreen);
        EXPECT_EQ(got.screenshot, expected->second.screenshot);
        EXPECT_EQ(got.toggleMute, expected->second.mute);
        EXPECT_EQ(got.toggleGhost, expected->second.ghost);
    }
}

// Keys and mouse through the gatherer the window's callbacks feed.
class Gathering : public ::testing::Test {
protected:
    // The gatherer learns of presses through events, but asks this function which keys are down at
    // the moment of taking. A test therefore sets held for movement and jumping, and sends events
    // for commands; the two are independent here.
    InputRecord take() {
        return events.take([this](int key) { return held.count(key) > 0; });
    }
    InputGatherer events;
    std::set<int> held;
};

TEST_F(Gathering, KeysGiveCommandsOncePerPressJAndKOnReleaseToo) {
    using C = GameCommand;
    struct KeyCase {
        int key;
        C command;
    };
    for (const KeyCase k :
         {KeyCase{GLFW_KEY_ESCAPE, C::quit},        KeyCase{GLFW_KEY_F1, C::toggleWireframe},
          KeyCase{GLFW_KEY_F2, C::toggleCulling},   KeyCase{GLFW_KEY_F6, C::toggleBoost},
          KeyCase{GLFW_KEY_N, C::toggleNormals},    KeyCase{GLFW_KEY_T, C::toggleTexcoords},
          KeyCase{GLFW_KEY_G, C::toggleGamma},      KeyCase{GLFW_KEY_R, C::toggleHdr},
          KeyCase{GLFW_KEY_B, C::toggleBloom},      KeyCase{GLFW_KEY_H, C::toggleHud},
          KeyCase{GLFW_KEY_P, C::togglePbrPreview}, KeyCase{GLFW_KEY_UP, C::exposureUp},
          KeyCase{GLFW_KEY_DOWN, C::exposureDown},  KeyCase{GLFW_KEY_J, C::healthDown},
          KeyCase{GLFW_KEY_K, C::healthUp},         KeyCase{GLFW_KEY_F3, C::togglePause},
          KeyCase{GLFW_KEY_PAUSE, C::togglePause},  KeyCase{GLFW_KEY_F4, C::showControls},
          KeyCase{GLFW_KEY_M, C::toggleMute},       KeyCase{GLFW_KEY_F11, C::toggleFullscreen},
          KeyCase{GLFW_KEY_F12, C::screenshot}}) {
        SCOPED_TRACE(k.key);
        // Held down: a press, repeats, a release.
        events.key(k.key, GLFW_PRESS);
        events.key(k.key, GLFW_REPEAT);
        events.key(k.key, GLFW_REPEAT);
        events.key(k.key, GLFW_RELEASE);
        // J and K act on both edges, so one tap gives the command twice; the others give it once.
        // The repeats add nothing in either case.
        const bool bothEdges = k.key == GLFW_KEY_J || k.key == GLFW_KEY_K;
        // With parentheses the vector is built from a count and a value: two or one copies of the
        // command. Taking the record here also empties the list for the next key.
        EXPECT_EQ(take().commands, std::vector<C>(bothEdges ? 2 : 1, k.command));
    }
    // Neither press gives a command: X has none, and W is a movement key, which shows in the
    // record through the held keys instead.
    events.key(GLFW_KEY_X, GLFW_PRESS);
    events.key(GLFW_KEY_W, GLFW_PRESS);
    EXPECT_TRUE(take().commands.empty());
}

TEST_F(Gathering, AltEnterTogglesFullScreenAndPlainEnterNothing) {
    events.key(GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_ALT);
    events.key(GLFW_KEY_ENTER, GLFW_RELEASE, GLFW_MOD_ALT);
    events.key(GLFW_KEY_KP_ENTER, GLFW_PRESS, GLFW_MOD_ALT | GLFW_MOD_SHIFT);
    events.key(GLFW_KEY_ENTER, GLFW_PRESS, 0);
    events.key(GLFW_KEY_ENTER, GLFW_REPEAT, GLFW_MOD_ALT);
    // Two toggles come from the two presses with Alt, one on each Enter key; Shift held as well
    // does not prevent it. The release, the plain press and the repeat add none.
    EXPECT_EQ(take().commands, (std::vector<GameCommand>{GameCommand::toggleFullscreen,
                                                         GameCommand::toggleFullscreen}));
}

// Only a focus the window had can be lost: without a window manager it may
// never get one, and play goes on. The focus back after a loss is told once.
// After the focus comes back, or the cursor is captured again, the first
// motion is not a turn.
TEST_F(Gathering, LosingTheFocusItHadPausesAndNoTurnFollowsIt) {
    events.focus(false); // never focused
    EXPECT_TRUE(take().commands.empty());
    // The first position only sets the point to measure from, so the move from 100 to 110 gives a
    // turn of 10.
    events.cursor(100.0, 100.0);
    events.cursor(110.0, 100.0);
    EXPECT_EQ(take().turn, glm::dvec2(10.0, 0.0));

    events.focus(true);
    events.focus(false);
    events.focus(false);
    // The second loss in a row adds nothing, because the focus was already gone.
    EXPECT_EQ(take().commands, std::vector<GameCommand>{GameCommand::focusLost});
    events.focus(true);
    events.cursor(700.0, 400.0); // wherever the cursor came back: no jump
    events.cursor(705.0, 401.0);
    const InputRecord back = take();
    EXPECT_EQ(back.commands, std::vector<GameCommand>{GameCommand::focusRegained});
    // Measured from 700, 400, the first position after the return. Had the old 110, 100 been kept,
    // the camera would have jumped by 590 and 300 pixels.
    EXPECT_EQ(back.turn, glm::dvec2(5.0, 1.0));
    events.focus(true);
    EXPECT_TRUE(take().commands.empty()) << "only a loss is made good";

    // Capturing the cursor again also drops the last position. Otherwise going from 705, 401 to
    // 10, 10 would count as a turn.
    events.recapture();
    events.cursor(10.0, 10.0);
    EXPECT_EQ(take().turn, glm::dvec2(0.0, 0.0));
}

TEST_F(Gathering, CommandsKeepTheirOrderAndAreHandedOverOnce) {
    events.key(GLFW_KEY_B, GLFW_PRESS);
    events.key(GLFW_KEY_ESCAPE, GLFW_PRESS);
    events.key(GLFW_KEY_UP, GLFW_PRESS);
    // The order is that of the presses, not of the key table, and taking the record empties the
    // list, so a command can't act in two frames.
    EXPECT_EQ(take().commands,
              (std::vector<GameCommand>{GameCommand::toggleBloom, GameCommand::quit,
                                        GameCommand::exposureUp}));
    EXPECT_TRUE(take().commands.empty());
}

TEST_F(Gathering, MovementFollowsTheKeysHeldWhenTheRecordIsTaken) {
    struct HeldCase {
        std::set<int> keys;
        glm::vec2 move;
        bool walking;
    };
    for (const HeldCase& c : {
             HeldCase{{}, {0, 0}, false}, HeldCase{{GLFW_KEY_W}, {0, 1}, true},
             HeldCase{{GLFW_KEY_S}, {0, -1}, true}, HeldCase{{GLFW_KEY_A}, {-1, 0}, true},
             HeldCase{{GLFW_KEY_D}, {1, 0}, true},
             HeldCase{{GLFW_KEY_W, GLFW_KEY_D}, {1, 1}, true}, // unnormalised
             HeldCase{{GLFW_KEY_W, GLFW_KEY_S}, {0, 0}, true}, // cancels, still walks
             HeldCase{{GLFW_KEY_SPACE}, {0, 0}, false},        // a jump alone is no walk
         }) {
        // No key event is sent: movement comes from the state at the moment of taking. That is why
        // nothing is left over from the case before, although the gatherer is the same.
        held = c.keys;
        const InputRecord record = take();
        EXPECT_EQ(record.move, c.move);
        // W with S gives a zero direction and still counts as walking, so the answer can't come
        // from the direction alone.
        EXPECT_EQ(record.walking(), c.walking);
        EXPECT_EQ(record.jump, c.keys.count(GLFW_KEY_SPACE) > 0);
    }
}

TEST_F(Gathering, WThenDThenWReleasedStillWalksUntilDIsReleased) {
    TestRun run = atStart().run();
    // Each set is the whole keyboard for one frame. In the last one W is up while D is still down,
    // which must not end the walk.
    for (const std::set<int>& keys :
         {std::set<int>{GLFW_KEY_W}, std::set<int>{GLFW_KEY_W, GLFW_KEY_D},
          std::set<int>{GLFW_KEY_D}}) {
        held = keys;
        run.apply(take());
    }
    EXPECT_TRUE(run.toggles.isWalking);
    EXPECT_FALSE(run.toggles.isIdle);
    held = {};
    // An empty record is what ends a walk, so it has to be applied even on a frame with no input.
    run.apply(take());
    EXPECT_FALSE(run.toggles.isWalking);
    EXPECT_TRUE(run.toggles.isIdle);
}

// The record as the window's source hands it over: the keys, a pad's stick
// (a walk from another device), then the walk toggle.
InputRecord takeWithToggle(InputGatherer& events, const std::set<int>& held,
                           glm::vec2 stick = glm::vec2(0.0f)) {
    InputRecord record = events.take([&held](int key) { return held.count(key) > 0; });
    // A zero stick means that no pad is in use. Marking the record as held for it would make every
    // frame look like a walk and switch the toggle off.
    if (stick != glm::vec2(0.0f)) {
        record.move += stick;
        record.movementHeld = true;
    }
    // Comes last because the toggle looks at the finished record: a walk from the keys or the
    // stick makes it give way, and an empty one is filled with a walk forward.
    events.walkToggle().apply(record);
    return record;
}

TEST_F(Gathering, TheWalkToggleWalksOnUntilPressedAgainOrAnotherWalkTakesOver) {
    // Sends the release too, which shows that only the press toggles; if the release did so as
    // well, each tap would cancel itself.
    const auto press = [this](int key) {
        events.key(key, GLFW_PRESS);
        events.key(key, GLFW_RELEASE);
    };
    const glm::vec2 forward(0.0f, 1.0f), still(0.0f);
    EXPECT_EQ(takeWithToggle(events, {}).move, still);
    press(GLFW_KEY_C);
    for (int frame = 0; frame < 3; ++frame) { // no key held, frame after frame
        const InputRecord record = takeWithToggle(events, {});
        EXPECT_EQ(record.move, forward);
        EXPECT_TRUE(record.walking());
    }
    events.key(GLFW_KEY_C, GLFW_REPEAT); // held down long: one press, no toggling back
    EXPECT_EQ(takeWithToggle(events, {}).move, forward);
    press(GLFW_KEY_C);
    EXPECT_FALSE(takeWithToggle(events, {}).walking()) << "pressed again";

    // A walking key takes over and the toggle stays off once it is let go.
    press(GLFW_KEY_C);
    // The result is (1, 0) and not (1, 1): the toggled walk is not added to the key's direction
    // but replaced by it. The next line checks that it does not resume with the key released.
    EXPECT_EQ(takeWithToggle(events, {GLFW_KEY_D}).move, glm::vec2(1.0f, 0.0f));
    EXPECT_FALSE(takeWithToggle(events, {}).walking());
    // So does the stick; a jump does not stop the walk.
    press(GLFW_KEY_C);
    // A jump sets no movement, so the toggled walk goes on beside it. It must still be on here for
    // the stick in the next line to have something to take over from.
    EXPECT_EQ(takeWithToggle(events, {GLFW_KEY_SPACE}).move, forward);
    EXPECT_EQ(takeWithToggle(events, {}, {-0.5f, 0.0f}).move, glm::vec2(-0.5f, 0.0f));
    EXPECT_FALSE(takeWithToggle(events, {}).walking());

    // Rebound, its new key toggles and the old one is just a key.
    KeyTable table = defaultKeyTable();
    // Changes just the binding of the walk toggle and leaves the rest of the default table as it
    // is. The toggle is off at this point, so the C press below would show as a walk if the old
    // key still worked.
    for (KeyBinding& binding : table)
        if (binding.action == Action(Control::walkToggle)) binding.input.code = GLFW_KEY_L;
    events.setKeyTable(table);
    press(GLFW_KEY_C);
    EXPECT_FALSE(takeWithToggle(events, {}).walking());
    press(GLFW_KEY_L);
    EXPECT_EQ(takeWithToggle(events, {}).move, forward);
}

TEST_F(Gathering, TheFirstCursorEventMovesNothingLaterOnesAddUp) {
    events.cursor(400.0, 300.0);
    EXPECT_EQ(take().turn, glm::dvec2(0.0));
    events.cursor(410.0, 280.0);
    events.cursor(415.0, 290.0);
    // The sum of both moves, (10, -20) and (5, 10). Taking the record clears this sum but keeps
    // the last position, so the next motion is measured from 415, 290.
    EXPECT_EQ(take().turn, glm::dvec2(15.0, -10.0));
    EXPECT_EQ(take().turn, glm::dvec2(0.0)); // handed over once
    events.scroll(1.0);
    events.scroll(2.0);
    // Wheel steps add up within a frame as the cursor's motion does, and start again from zero
    // after the record is taken.
    EXPECT_EQ(take().zoom, 3.0);
    EXPECT_EQ(take().zoom, 0.0);
}

// What ends the demo: a key or button going down, mapped to anything or not;
// not a repeat, a release, cursor motion or the wheel.
TEST_F(Gathering, AnyKeyOrButtonGoingDownCountsAsAPressOnce) {
    struct PressCase {
        const char* name;
        // Feeds the gatherer it is given, so a case can combine several kinds of event before the
        // record is taken.
        std::function<void(InputGatherer&)> events;
        bool press;
    };
    const PressCase cases[] = {
        {"unmapped key", [](InputGatherer& e) { e.key(GLFW_KEY_Q, GLFW_PRESS); }, true},
        {"movement key", [](InputGatherer& e) { e.key(GLFW_KEY_W, GLFW_PRESS); }, true},
        {"mouse button", [](InputGatherer& e) { e.mouseButton(GLFW_PRESS); }, true},
        {"repeat and release",
         [](InputGatherer& e) {
             // Sent without a press before them, since a press would set the flag by itself.
             e.key(GLFW_KEY_Q, GLFW_REPEAT);
             e.key(GLFW_KEY_Q, GLFW_RELEASE);
             e.mouseButton(GLFW_RELEASE);
         },
         false},
        {"cursor and wheel",
         [](InputGatherer& e) {
             // Two positions are needed: the first only sets the starting point, and the second is
             // a real motion of 29 pixels.
             e.cursor(1.0, 2.0);
             e.cursor(30.0, 2.0);
             e.scroll(1.0);
         },
         false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's gatherer. A press left over from one case would make a
        // later one that expects none fail, so each take has to clear the flag.
        c.events(events);
        EXPECT_EQ(take().anyPress, c.press);
        EXPECT_FALSE(take().anyPress); // handed over once
    }
}

} // namespace
} // namespace vantreval
