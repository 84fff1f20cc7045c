// Recorded runs simulated again without a window: the same records give the
// same bits, a changed record is caught at the next checkpoint, and a file
// that cannot be read or played is refused with one line and its status.
#include "app/game/replay_check.h"
#include "run/simulation_hash.h"
#include "framework/asset_locator.h"
#include "framework/crash_report.h"
#include "support/headless_recording.h"
#include "support/replay_sections.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace vantreval {
namespace {

using Bytes = std::vector<std::byte>;

// Status 0 means all checkpoints matched, 1 that the simulation diverged, and 2 that the file was
// refused before it could be played.
struct Verdict {
    int status;
    std::string output;
};

Verdict verify(const std::filesystem::path& file) {
    std::ostringstream out;
    const int status = verifyReplayFile(file, out);
    return {status, out.str()};
}

// Opening truncates, so each call replaces the previous case's bytes. The stream is a temporary
// that closes at the end of the statement, so the bytes are written out before verify opens the
// file. Binary mode keeps bytes that happen to look like line ends unchanged.
void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The bot's run on an irregular clock, recorded once for every test here.
const Replay& botRun() {
    // A function-local static: the first test to call this pays for the recording and the others
    // share it. It is const, so a test that wants a changed record has to copy the run first.
    static const Replay run =
        testing::recordHeadlessBotRun({1.0f / 25.0f, 1.0f / 31.0f, 1.0f / 19.0f, 1.0f / 40.0f});
    return run;
}

TEST(ReplayCheck, TheBotsRunVerifiesAndAChangedRecordDivergesAtTheNextCheckpoint) {
    const Replay& run = botRun();
    // Asserted before anything else, since the expected text below is built from the run's time
    // and from its record and checkpoint counts.
    ASSERT_GT(run.header.runSeconds, 0.0) << "the bot never won";
    ASSERT_GT(run.checkpoints.size(), 10u);
    const testing::TempTree tree;
    const std::filesystem::path file = tree.path() / "bot.replay";
    std::string error;
    ASSERT_TRUE(writeReplayFile(file, run, error)) << error;

    const Verdict good = verify(file);
    EXPECT_EQ(good.status, 0) << good.output;
    // The bot boosts (F6 in its first record) and its file, as one written
    // before runs were marked, does not say so: the simulation finds it out.
    ASSERT_FALSE(run.header.assisted);
    EXPECT_EQ(good.output, replayTimeLine(run.header.runSeconds) + ", " +
                               std::to_string(run.records.size()) + " frames: all " +
                               std::to_string(run.checkpoints.size()) +
                               " checkpoints matched\n"
                               "An assisted run: the boost was used, so it sets no records.\n");

    // A walking frame half-way strafes instead: the checkpoint at or after
    // it names the divergence. Recorded by another version, a second line
    // names both (the walk's code may be what changed).
    const std::string thisVersion(gameVersion());
    // Two different frames, so the reported frame has to follow the changed record. The second
    // case also carries a foreign version, which adds a line to the output but leaves the status
    // at 1.
    const struct {
        std::size_t at;
        std::string version;
        std::string note;
    } cases[] = {
        {run.records.size() / 2, thisVersion, ""},
        {run.records.size() / 3 + 7, "0.9.0",
         "It was recorded by vantreval 0.9.0; this is vantreval " + thisVersion + ".\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // A fresh copy for each case, so the changes do not add up. Its checkpoints still hold the
        // original run's states, and the altered input no longer leads to them.
        Replay changed = run;
        // Guards the choice of index: the frame must have movement in it for the change to turn a
        // walk into a strafe.
        ASSERT_NE(changed.records[c.at].move, glm::vec2(0.0f));
        changed.records[c.at].move.x = 1.0f;
        changed.header.gameVersion = c.version;
        // Goes through the encoder instead of patching bytes, so the checksum fits the change. The
        // file is then played and diverges with status 1, not refused as damaged with status 2.
        ASSERT_TRUE(writeReplayFile(file, changed, error)) << error;
        // Picks the first checkpoint that can show the change. With checkpoints at frames 60 and
        // 120 and a change at 75, that is 120.
        const auto next = std::find_if(run.checkpoints.begin(), run.checkpoints.end(),
                                       [&c](const ReplayCheckpoint& p) { return p.frame >= c.at; });
        ASSERT_NE(next, run.checkpoints.end());
        const Verdict diverged = verify(file);
        EXPECT_EQ(diverged.status, 1);
        EXPECT_EQ(diverged.output,
                  "The replay diverges at frame " + std::to_string(next->frame) + "\n" + c.note);
    }
}

TEST(ReplayCheck, DamagedOrForeignFilesAreRefusedWithOneLineAndTheirStatus) {
    const Replay& run = botRun();
    const Bytes good = encodeReplay(run);
    // The offsets mark where each part ends, so at.records is the first byte after the records,
    // where the events' count begins. Cutting one byte before such an offset damages the last item
    // of that part.
    const testing::ReplaySections at = testing::replaySectionsOf(run);
    auto cut = [&good](std::size_t size) { return Bytes(good.begin(), good.begin() + size); };
    auto changed = [&good](std::size_t offset, std::uint8_t value) {
        Bytes b = good;
        b[offset] = std::byte{value};
        return b;
    };
    Replay foreign = run;
    // Flipping one bit is sure to give a different hash, whatever the real one is. The file is
    // encoded anew, so it is intact in every other way.
    foreign.header.simulationHash ^= 1;
    const std::string records = std::to_string(run.records.size());

    // The huge count sets the top byte of the events' little-endian 32-bit count to 0x40, adding
    // 0x40000000. The refusal names what could fit: the bytes left after the four-byte count,
    // divided by 28 for each event. A count is thus held against the file's size before it is
    // believed.
    const struct {
        const char* name;
        Bytes bytes;
        int status;
        std::string line; // after "The replay FILE "
    } cases[] = {
        {"empty", {}, 2, "is empty."},
        {"wrong magic", changed(0, 'W'), 2, "is not a replay (no replay mark at its start)."},
        {"another format version", changed(8, 7), 2, "has format version 7; this game reads 1."},
        {"cut in the header", cut(at.header - 3), 2, "ends inside its header."},
        {"cut in the records", cut(at.records - 1), 2,
         "ends inside the records (record " + records + " of " + records + ")."},
        {"cut in the events", cut(at.events - 1), 2,
         "claims " + std::to_string(run.events.size()) + " events but holds at most " +
             std::to_string(run.events.size() - 1) + "."},
        {"cut in the checkpoints", cut(at.checkpoints - 1), 2,
         "claims " + std::to_string(run.checkpoints.size()) + " checkpoints but holds at most " +
             std::to_string(run.checkpoints.size() - 1) + "."},
        {"cut in the footer", cut(at.total - 1), 2, "ends before its footer."},
        {"a count that claims more than the file holds", changed(at.records + 3, 0x40), 2,
         "claims " + std::to_string(run.events.size() + 0x40000000u) +
             " events but holds at most " + std::to_string((at.total - at.records - 4) / 28) + "."},
        {"a byte of the header", changed(at.header - 2, 0x77), 2,
         "fails its checksum: it was changed or damaged."},
        {"a byte of the footer", changed(at.total - 3, 0x77), 2,
         "fails its checksum: it was changed or damaged."},
        {"another simulation", encodeReplay(foreign), 2,
         "cannot be played: it was recorded with another level or another version of the "
         "movement"},
    };
    const testing::TempTree tree;
    const std::filesystem::path file = tree.path() / "damaged.replay";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file, c.bytes);
        const Verdict verdict = verify(file);
        EXPECT_EQ(verdict.status, c.status);
        EXPECT_EQ(std::count(verdict.output.begin(), verdict.output.end(), '\n'), 1)
            << verdict.output;
        // Searching backwards from position 0 tests for a prefix, so a case may give just the
        // start of its line, as the last one does.
        EXPECT_EQ(verdict.output.rfind("The replay " + file.string() + " " + c.line, 0), 0u)
            << verdict.output;
    }
    EXPECT_EQ(verify(tree.path() / "none.replay").output,
              "The replay " + (tree.path() / "none.replay").string() + " cannot be opened.\n");
}

TEST(ReplayCheck, TheFingerprintFollowsTheLevelsCollisionFiles) {
    const testing::TempTree tree;
    const std::string maze = tree.write("maze.obj", "v 0 0 0\n");
    // Swaps in the temporary file for the maze model alone. The other assets are found as usual,
    // so a different hash can come from this file only.
    auto find = [&](const std::string& relative) {
        return relative == scene::mazeModel.path ? maze : findAssetFile(relative);
    };
    const std::uint64_t shipped = simulationHash(level::shippedLevel(), findAssetFile);
    EXPECT_EQ(simulationHash(level::shippedLevel(), findAssetFile), shipped) << "the same files, the same fingerprint";
    const std::uint64_t other = simulationHash(level::shippedLevel(), find);
    EXPECT_NE(other, shipped);
    tree.write("maze.obj", "v 0 0 1\n");
    // The path is the same as before and one digit of the contents differs, so the contents
    // themselves go into the hash.
    EXPECT_NE(simulationHash(level::shippedLevel(), find), other);
    std::filesystem::remove(maze);
    const std::uint64_t missing = simulationHash(level::shippedLevel(), find);
    EXPECT_NE(missing, other) << "a missing file is a fingerprint of its own";
    // What the importer refuses counts as missing; a pipe is not even opened.
    ASSERT_EQ(::mkfifo(maze.c_str(), 0600), 0);
    // Opening a pipe for reading with no writer blocks, so a hash that tried it would hang here
    // instead of failing.
    EXPECT_EQ(simulationHash(level::shippedLevel(), find), missing) << "a named pipe";
    std::filesystem::remove(maze);
    std::filesystem::create_directory(maze);
    EXPECT_EQ(simulationHash(level::shippedLevel(), find), missing) << "a directory";
}

TEST(ReplayCheck, ALevelWithoutFilesIsFingerprintedByItsPlan) {
    // No model file of the shipped maze counts for it: its collision is its plan's.
    auto nothing = [](const std::string&) { return std::string(); };
    level::LevelPlan moved = level::shippedLevel();
    moved.keys[3].position.x += 1.0f;
    // The zone is derived from the key's position, so it has to be computed again after the move
    // or the plan would contradict itself.
    moved.keys[3].zone = level::pickUpZone(moved.keys[3].position, level::keyZoneHalfWidth);
    const std::uint64_t own = simulationHash(moved, findAssetFile);
    // A finder that finds nothing gives the same hash, which shows that no file plays a part for a
    // plan that differs from the shipped one.
    EXPECT_EQ(simulationHash(moved, nothing), own);
    EXPECT_NE(own, simulationHash(level::shippedLevel(), findAssetFile));
    level::LevelPlan walled = moved;
    walled.layout.rows[1][1] = '#';
    EXPECT_NE(simulationHash(walled, findAssetFile), own) << "a wall more, another fingerprint";
}

} // namespace
} // namespace vantreval
