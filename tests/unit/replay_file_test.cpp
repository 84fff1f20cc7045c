/*
 * Checks the byte format of a replay: encoding and decoding must return the same bits, and damaged
 * bytes must be refused with a one-line error. sampleReplay builds a small replay of five records,
 * three events and two checkpoints. The damage cases rely on those counts and on the offsets
 * replaySectionsOf gives for it, so a change to the sample can change their expected texts.
 * Writing to disk, the extra header fields of a generated maze and the FNV-1a hash behind the
 * checksum are covered too.
 */
#include "app/game/replay_file.h"
#include "framework/byte_hash.h"
#include "framework/file_replace.h"
#include "support/replay_sections.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace vantreval {
namespace {

using Bytes = std::vector<std::byte>;

// Sets the time step and leaves the other fields at their defaults, so each sample record spells
// out just what makes it special.
InputRecord record(float step) {
    InputRecord r;
    r.deltaTime = step;
    return r;
}

// Records of every kind the encoding tells apart.
Replay sampleReplay() {
    Replay replay;
    replay.header = {"1.0.0", 0x0123456789abcdefull, {1.5f, true, 2.25f, false}, true, 157.61,
                     true};
    replay.header.assisted = true;
    replay.records.push_back(record(0.0f));
    InputRecord keys = record(0.0166f);
    keys.move = {-1.0f, 1.0f};
    keys.movementHeld = true;
    // Both values are whole and fit a signed byte, with -128 at the very end of its range.
    keys.turn = {3.0, -128.0}; // whole cursor pixels
    replay.records.push_back(keys);
    InputRecord stick = record(0.017f);
    // The negative zero equals 0 in an ordinary comparison, so an encoder that leaves out zero
    // values by that test would lose its sign.
    stick.move = {0.3f, -0.0f};
    // As floats, 0.1 would come back slightly different and 1e-300 would become 0, so these have
    // to be stored as doubles.
    stick.turn = {0.1, 1e-300}; // no float holds these
    stick.zoom = -1.0;
    stick.jump = true;
    stick.anyPress = true;
    stick.demo = true;
    stick.commands = {GameCommand::togglePause, GameCommand::screenshot, GameCommand::quit};
    replay.records.push_back(stick);
    InputRecord negativeZero = record(0.02f);
    negativeZero.move = {-0.0f, 0.0f};
    // 0.5 is not whole and 200 is above 127, the two ways a turn can fail to fit a signed byte.
    negativeZero.turn = {0.5, 200.0}; // floats hold these, a byte does not
    negativeZero.zoom = -0.0;
    replay.records.push_back(negativeZero);
    // Every command there is, the newest included: the reader knows them all.
    InputRecord allCommands = record(0.01f);
    // The loop ends at cameraCollisionOff, so a command added after it in the enumeration is
    // covered once this bound is moved.
    for (int c = 0; c <= static_cast<int>(GameCommand::cameraCollisionOff); ++c)
        allCommands.commands.push_back(static_cast<GameCommand>(c));
    replay.records.push_back(allCommands);

    GameEvent key;
    key.kind = GameEventKind::keyPickedUp;
    // Has more digits than a float can carry, so storing the time in single precision would show
    // up in the bit comparison.
    key.gameSeconds = 12.345678901234;
    key.where = {1.5f, -2.0f, 30.25f};
    key.key = 3;
    key.keysCounted = 2;
    GameEvent landing;
    landing.kind = GameEventKind::landing;
    landing.gameSeconds = 20.0;
    landing.speed = 7.5f;
    landing.ground = Ground::bridge;
    // Copies the key event, so the two differ in the key number and the decoy mark alone, and a
    // mix-up of those fields cannot hide.
    GameEvent decoy = key;
    decoy.key = 0;
    decoy.decoy = true;
    replay.events = {key, landing, decoy};
    replay.checkpoints = {{1, {1.0f, 2.0f, 3.0f}, {0.1f, -0.2f, 0.3f}},
                          {3, {-4.0f, 5.5f, 1e-7f}, {0.0f, -9.81f, 0.0f}}};
    return replay;
}

// Plain equality calls -0.0 and 0.0 the same and a NaN different from itself. Comparing the bits
// as integers avoids both.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void expectSameReplay(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.header.gameVersion, b.header.gameVersion);
    EXPECT_EQ(a.header.simulationHash, b.header.simulationHash);
    EXPECT_EQ(a.header.movement, b.header.movement);
    EXPECT_EQ(a.header.demoPlayed, b.header.demoPlayed);
    EXPECT_EQ(a.header.cameraCollision, b.header.cameraCollision);
    EXPECT_EQ(a.header.assisted, b.header.assisted);
    EXPECT_TRUE(sameBits(a.header.runSeconds, b.header.runSeconds));
    EXPECT_EQ(a.header.maze, b.header.maze);
    EXPECT_EQ(a.header.mazeHash, b.header.mazeHash);
    // On a mismatch the assertion leaves this function before the loop could index past the
    // shorter list. The calling test carries on after it.
    ASSERT_EQ(a.records.size(), b.records.size());
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        // Adds the record's number to the failures below, which would otherwise look alike for
        // each record.
        SCOPED_TRACE("record " + std::to_string(i));
        const InputRecord &x = a.records[i], &y = b.records[i];
        EXPECT_TRUE(sameBits(x.deltaTime, y.deltaTime));
        EXPECT_TRUE(sameBits(x.move.x, y.move.x) && sameBits(x.move.y, y.move.y));
        EXPECT_TRUE(sameBits(x.turn.x, y.turn.x) && sameBits(x.turn.y, y.turn.y));
        EXPECT_TRUE(sameBits(x.zoom, y.zoom));
        EXPECT_EQ(x.movementHeld, y.movementHeld);
        EXPECT_EQ(x.jump, y.jump);
        EXPECT_EQ(x.anyPress, y.anyPress);
        EXPECT_EQ(x.demo, y.demo);
        EXPECT_EQ(x.commands, y.commands);
    }
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const GameEvent &x = a.events[i], &y = b.events[i];
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_TRUE(sameBits(x.gameSeconds, y.gameSeconds));
        EXPECT_EQ(x.where, y.where);
        EXPECT_EQ(x.key, y.key);
        EXPECT_EQ(x.keysCounted, y.keysCounted);
        EXPECT_EQ(x.decoy, y.decoy);
        EXPECT_EQ(x.speed, y.speed);
        EXPECT_EQ(x.ground, y.ground);
    }
    EXPECT_EQ(a.checkpoints, b.checkpoints);
}

TEST(ReplayFile, EveryFieldComesBackBitForBit) {
    const Replay replay = sampleReplay();
    const ReplayReading read = decodeReplay(encodeReplay(replay));
    ASSERT_TRUE(read.replay) << read.error;
    expectSameReplay(replay, *read.replay);

    // Through the disk: the file is replaced whole, no temporary file stays.
    const testing::TempTree tree;
    // Nothing here creates the replays directory, so writeReplayFile has to make it.
    const std::filesystem::path path = tree.path() / "replays" / "last.replay";
    std::string error;
    ASSERT_TRUE(writeReplayFile(path, replay, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(temporaryFileFor(path)));
    const ReplayReading fromDisk = readReplayFile(path);
    ASSERT_TRUE(fromDisk.replay) << fromDisk.error;
    expectSameReplay(replay, *fromDisk.replay);
    EXPECT_EQ(readReplayFile(tree.path() / "none.replay").error, "cannot be opened");
}

// A generated maze's run names its maze in the header; the original maze's
// run is written as before mazes were many, so files of either age read as
// the original maze's.
TEST(ReplayFile, TheHeaderNamesAGeneratedMazeAndOnlyThatOne) {
    // Both replays share the same records, events and checkpoints, so any difference in size comes
    // from the header.
    const Replay original = sampleReplay();
    Replay generated = original;
    generated.header.maze = level::seededMaze(0xfedcba9876543210ull, level::MazeSize::large);
    // 513 is 0x0201. Swapped bytes would read as 258 and a lost high byte as 1, so either mistake
    // is noticed.
    generated.header.maze.generatorVersion = 513; // both bytes of the version count
    generated.header.mazeHash = 0x0102030405060708ull;
    const ReplayReading read = decodeReplay(encodeReplay(generated));
    ASSERT_TRUE(read.replay) << read.error;
    expectSameReplay(generated, *read.replay);
    EXPECT_EQ(level::mazeKey(read.replay->header.maze), "g513-large-fedcba9876543210");

    const Bytes plain = encodeReplay(original);
    // A generated maze adds 19 bytes: two for the generator version, one for the size, eight for
    // the seed and eight for the maze's hash.
    EXPECT_EQ(encodeReplay(generated).size(), plain.size() + 2 + 1 + 8 + 8);
    const ReplayReading old = decodeReplay(plain);
    ASSERT_TRUE(old.replay) << old.error;
    EXPECT_FALSE(old.replay->header.maze.generated());

    // A size the game does not make is no maze.
    Bytes wrongSize = encodeReplay(generated);
    // The added fields begin where the original's header ends, so the sections of the original are
    // the ones to measure. The size byte follows the two version bytes.
    const std::size_t sizeAt = testing::replaySectionsOf(original).header + 2;
    // Confirms the offset before the byte is overwritten: large is stored as 2, and 3 is the first
    // value past the known sizes.
    ASSERT_EQ(wrongSize[sizeAt], std::byte{2});
    wrongSize[sizeAt] = std::byte{3};
    // The last eight bytes are the checksum and the four before them the footer's mark. The sum
    // covers what comes before that mark and is stored lowest byte first. Sealing the file again
    // leaves the size byte as the one thing wrong with it.
    const std::size_t footer = wrongSize.size() - 8;
    const std::uint64_t sum = fnv1a64(std::span(wrongSize).first(footer - 4));
    for (int i = 0; i < 8; ++i)
        wrongSize[footer + i] = std::byte(static_cast<std::uint8_t>(sum >> (8 * i)));
    EXPECT_EQ(decodeReplay(wrongSize).error, "has a header with impossible values");
}

TEST(ReplayFile, DamagedFilesAreRefusedWithOneLineEach) {
    const Replay replay = sampleReplay();
    const Bytes good = encodeReplay(replay);
    const testing::ReplaySections at = testing::replaySectionsOf(replay);
    auto cut = [&good](std::size_t size) { return Bytes(good.begin(), good.begin() + size); };
    auto changed = [&good](std::size_t offset, std::uint8_t value) {
        Bytes b = good;
        b[offset] = std::byte{value};
        return b;
    };
    // Overwrites four bytes, lowest first, in the order the file stores its counts. One case uses
    // it to plant the bits of a NaN in a time step.
    auto withCount = [&good](std::size_t offset, std::uint32_t count) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[offset + i] = std::byte(static_cast<std::uint8_t>(count >> (8 * i)));
        return b;
    };
    Bytes stray = good;
    stray.push_back(std::byte{0});

    // The limits follow from the smallest item sizes, 5 bytes for a record and 28 for an event.
    // Cutting 10 bytes from three events leaves 84 - 10 = 74, room for 2. The step lies at
    // at.header + 4 + 1, after the four-byte count and the record's first byte. The cases with bad
    // flags, a bad event or a NaN keep the old checksum, so those errors are reported ahead of a
    // checksum failure.
    const struct {
        const char* name;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"empty", {}, "is empty"},
        {"a few bytes", cut(3), "is not a replay (no replay mark at its start)"},
        {"wrong magic", changed(0, 'X'), "is not a replay (no replay mark at its start)"},
        {"another format version", changed(8, 2), "has format version 2; this game reads 1"},
        {"unknown header flags", changed(10, 16), "has a header with impossible values"},
        {"cut in the header", cut(at.header - 5), "ends inside its header"},
        {"cut before the records' count", cut(at.header + 2), "ends before its records"},
        {"cut in the records", cut(at.records - 3), "ends inside the records (record 5 of 5)"},
        {"cut at the first record", cut(at.header + 4 + 3), "claims 5 records but holds at most 0"},
        {"cut before the events' count", cut(at.records), "ends before its events"},
        {"cut in the events", cut(at.events - 10), "claims 3 events but holds at most 2"},
        {"cut before the checkpoints", cut(at.events + 1), "ends before its checkpoints"},
        {"cut in the checkpoints", cut(at.checkpoints - 1),
         "claims 2 checkpoints but holds at most 1"},
        {"cut in the footer", cut(at.total - 1), "ends before its footer"},
        {"records' count too large", withCount(at.header, 0xffffffffu),
         "claims 4294967295 records but holds at most " +
             std::to_string((at.total - at.header - 4) / 5)},
        {"events' count too large", withCount(at.records, 1000),
         "claims 1000 events but holds at most " +
             std::to_string((at.total - at.records - 4) / 28)},
        {"a changed time step", changed(at.header + 4 + 1, 0x55),
         "fails its checksum: it was changed or damaged"},
        {"a changed checksum", changed(at.total - 1, 0x55),
         "fails its checksum: it was changed or damaged"},
        {"a changed footer mark", changed(at.checkpoints, 'X'), "has no footer where it should be"},
        {"bytes after the footer", stray, "has 1 stray bytes after its footer"},
        {"an unknown event", changed(at.records + 4, 200), "has an impossible event (1)"},
        {"a step that is not a number", withCount(at.header + 4 + 1, 0x7fc00000u),
         "has an impossible time step (record 1 of 5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayReading read = decodeReplay(c.bytes);
        EXPECT_FALSE(read.replay);
        EXPECT_EQ(read.error, c.error);
    }
    // Every shorter file is refused with one line, whatever part it ends in.
    for (std::size_t size = 0; size < good.size(); ++size) {
        // Trying each length from zero to one byte short also reaches cuts that the table does not
        // name. The exact text is not compared here, just that there is one and that it stays on
        // one line.
        const ReplayReading read = decodeReplay(cut(size));
        EXPECT_FALSE(read.replay) << size;
        EXPECT_FALSE(read.error.empty()) << size;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << size;
    }
}

TEST(ReplayFile, TheSimulationHashIsFnv1aFedInAnyPieces) {
    // The published FNV-1a 64 values.
    EXPECT_EQ(Fnv1a64().value(), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64().add("a").value(), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64().add("foobar").value(), 0x85944171f73967e8ull);
    // The pieces are joined without a separator or a length, so foo, an empty piece and bar hash
    // like foobar. A caller cannot tell from the hash where one piece ended.
    EXPECT_EQ(Fnv1a64().add("foo").add("").add("bar").value(), Fnv1a64().add("foobar").value());
    const float gravity = -9.81f;
    // The two numbers differ by a hundredth, so the value's own bytes must enter the hash, not
    // merely the fact that a value was added.
    EXPECT_NE(Fnv1a64().add("level").addValue(gravity).value(),
              Fnv1a64().add("level").addValue(-9.80f).value());
}

} // namespace
} // namespace vantreval
