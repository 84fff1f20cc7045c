/*
 * Turns a Replay into one block of bytes and back, and moves that block to and from a file.
 * encodeReplay puts header, records, events and checkpoints through a ByteWriter and closes with a
 * checksum of what it wrote; decodeReplay takes them in the same order from a ByteReader. The
 * writing and reading helpers mirror each other field by field, so a change to one side needs the
 * same change on the other. A reader that runs short stays failed and hands out zeros, which lets
 * the decoder read a group of fields and ask failed() once before using them. The checksum is
 * compared last, so a broken count or value is reported with its own reason first.
 */
#include "app/game/replay_file.h"

#include "framework/byte_hash.h"
#include "framework/file_replace.h"
#include "framework/regular_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

namespace vantreval {
namespace {

constexpr std::string_view headerMagic = "VTREPLAY";
constexpr std::string_view footerMagic = "VEND";
// The mark's 4 bytes and a u64 checksum make 12.
constexpr std::size_t footerSize = footerMagic.size() + 8;

// Record flags: which parts follow the time step.
enum RecordFlag : std::uint8_t {
    // The eight flags fill the byte, so readRecord has no unknown bit to refuse and a further part
    // would need another place for its flag.
    heldFlag = 1,
    jumpFlag = 2,
    anyPressFlag = 4,
    demoFlag = 8,
    moveFlag = 16,
    turnFlag = 32,
    zoomFlag = 64,
    commandsFlag = 128,
};
// A move of -1, 0 or 1 on each axis (keys) is one byte, (x + 1) * 3 + (y + 1);
// anything else (a stick) is this marker and two floats.
constexpr std::uint8_t freeMove = 0xff;
// A whole number from -128 to 127 (cursor pixels, scroll steps) is one signed
// byte after its tag, one a float holds exactly a float, any other a double.
constexpr std::uint8_t floatTag = 0;
constexpr std::uint8_t doubleTag = 1;
constexpr std::uint8_t byteTag = 2;

// Header flags.
constexpr std::uint16_t demoPlayedBit = 1;
constexpr std::uint16_t cameraCollisionBit = 2;
constexpr std::uint16_t assistedBit = 4;
// When set, 19 more bytes end the header: generator version 2, size 1, seed 8, maze hash 8.
constexpr std::uint16_t generatedMazeBit = 8;

constexpr std::size_t smallestRecord = 5; // flags and time step
// Kind 1, game time 8, place 12, key 1, keys counted 1, bits 1, speed 4. It must equal what
// writeEvent puts out, because the count check divides the bytes left by it.
constexpr std::size_t eventSize = 28;
constexpr std::size_t checkpointSize = 28;
// The highest command value readRecord accepts; a command numbered above it is refused until this
// is moved.
constexpr auto lastCommand = GameCommand::cameraCollisionOff;
// The last kind a file may hold: later ones (panel buttons) are never kept.
constexpr auto lastEventKind = GameEventKind::resumed;

// Appends to `out`, low byte first whatever the machine's own byte order.
class ByteWriter {
public:
    void bytes(std::string_view text) {
        for (const char c : text)
            out.push_back(static_cast<std::byte>(c));
    }
    void u8(std::uint8_t v) { out.push_back(static_cast<std::byte>(v)); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    void u64(std::uint64_t v) { little(v, 8); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
    // Picks the shortest form that gives back the same bits: 5.0 takes two bytes (tag, byte), 0.5
    // takes five (tag, float), 0.1 takes nine (tag, double) because narrowing it to float changes
    // it.
    void number(double v) {
        const double narrowed = static_cast<float>(v);
        const bool small = v >= -128.0 && v <= 127.0;
        // The range is tested before the cast because turning a double outside int's range into an
        // int is undefined. NaN fails both comparisons and so never gets to the cast.
        const double whole = small ? static_cast<double>(static_cast<int>(v)) : 0.0;
        // Comparing bits keeps -0.0 out of the byte form, which would bring it back as 0.0; it
        // goes out as a float instead.
        if (small && std::bit_cast<std::uint64_t>(whole) == std::bit_cast<std::uint64_t>(v)) {
            u8(byteTag);
            u8(static_cast<std::uint8_t>(static_cast<std::int8_t>(v)));
        } else if (std::bit_cast<std::uint64_t>(narrowed) == std::bit_cast<std::uint64_t>(v)) {
            u8(floatTag);
            f32(static_cast<float>(v));
        } else {
            u8(doubleTag);
            f64(v);
        }
    }
    void vec3(const glm::vec3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }

    std::vector<std::byte> out;

private:
    // Shifts out the low byte first: 0x0102 with size 2 becomes 02 01.
    void little(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i)
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads from the front; once short of bytes it stays failed and reads zeros.
class ByteReader {
public:
    // The bytes are borrowed, not copied, so they must outlive the reader.
    explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    bool failed() const { return failed_; }
    // Cannot wrap below zero, since take() moves `at_` only when enough bytes are left.
    std::size_t left() const { return bytes_.size() - at_; }
    std::size_t position() const { return at_; }

    // take() has already moved past the text, so the comparison counts back from `at_`. A mismatch
    // leaves those bytes consumed and does not set failed(); too few bytes does.
    bool matches(std::string_view text) {
        if (!take(text.size())) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (bytes_[at_ - text.size() + i] != static_cast<std::byte>(text[i])) return false;
        return true;
    }
    std::string text(std::size_t size) {
        std::string s;
        if (!take(size)) return s;
        for (std::size_t i = at_ - size; i < at_; ++i)
            s.push_back(static_cast<char>(bytes_[i]));
        return s;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(u64()); }
    // A tagged number; nullopt for an unknown tag.
    std::optional<double> number() {
        // Past the end the tag reads as 0, which is floatTag, so a short file yields 0.0 with
        // failed() set and not the nullopt of an unknown tag.
        const std::uint8_t tag = u8();
        if (tag == floatTag) return f32();
        if (tag == doubleTag) return f64();
        // The signed cast restores negatives: byte 0xFE comes back as -2.
        if (tag == byteTag) return static_cast<std::int8_t>(u8());
        return std::nullopt;
    }
    glm::vec3 vec3() {
        // Declarators are evaluated left to right, so x, y and z leave the bytes in the order
        // ByteWriter::vec3 put them in.
        const float x = f32(), y = f32(), z = f32();
        return {x, y, z};
    }

private:
    // All or nothing: when `size` bytes are not there the position stays put and the failure
    // sticks, so even a later, smaller read fails.
    bool take(std::size_t size) {
        if (failed_ || left() < size) {
            failed_ = true;
            return false;
        }
        at_ += size;
        return true;
    }
    std::uint64_t little(int size) {
        if (!take(static_cast<std::size_t>(size))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= static_cast<std::uint64_t>(bytes_[at_ - size + i]) << (8 * i);
        return v;
    }

    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compared bit for bit, so that -0 and 0 stay apart and every move replays
// exactly as it was taken.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
// -0.0 does not count as a key value, because the one-byte code would return it as 0.0.
bool keyAxis(float v) {
    return sameBits(v, -1.0f) || sameBits(v, 0.0f) || sameBits(v, 1.0f);
}

// The flags go first, since they tell readRecord which parts follow. A frame with no movement,
// turn, zoom or commands costs 5 bytes.
void writeRecord(ByteWriter& out, const InputRecord& r) {
    std::uint8_t flags = 0;
    if (r.movementHeld) flags |= heldFlag;
    if (r.jump) flags |= jumpFlag;
    if (r.anyPress) flags |= anyPressFlag;
    if (r.demo) flags |= demoFlag;
    // Tested by bits, so a move of -0.0 is still stored and not dropped as if nothing had moved.
    if (!sameBits(r.move.x, 0.0f) || !sameBits(r.move.y, 0.0f)) flags |= moveFlag;
    if (!sameBits(r.turn.x, 0.0) || !sameBits(r.turn.y, 0.0)) flags |= turnFlag;
    if (!sameBits(r.zoom, 0.0)) flags |= zoomFlag;
    if (!r.commands.empty()) flags |= commandsFlag;
    out.u8(flags);
    out.f32(r.deltaTime);
    if (flags & moveFlag) {
        if (keyAxis(r.move.x) && keyAxis(r.move.y)) {
            // A move of (1, -1) becomes (1 + 1) * 3 + (-1) + 1 = 6; readRecord undoes it with 6 /
            // 3 - 1 = 1 and 6 % 3 - 1 = -1.
            out.u8(static_cast<std::uint8_t>((static_cast<int>(r.move.x) + 1) * 3 +
                                             static_cast<int>(r.move.y) + 1));
        } else {
            out.u8(freeMove);
            out.f32(r.move.x);
            out.f32(r.move.y);
        }
    }
    if (flags & turnFlag) {
        out.number(r.turn.x);
        out.number(r.turn.y);
    }
    if (flags & zoomFlag) out.number(r.zoom);
    if (flags & commandsFlag) {
        // More than 255 one-shot requests in a frame cannot come from a player.
        const std::size_t count = std::min<std::size_t>(r.commands.size(), 255);
        // The count written is the clipped one, so it agrees with the number of command bytes
        // after it.
        out.u8(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i)
            out.u8(static_cast<std::uint8_t>(r.commands[i]));
    }
}

// The record, or why not (an empty reason: the file ended inside it).
std::optional<InputRecord> readRecord(ByteReader& in, std::string& reason) {
    InputRecord r;
    const std::uint8_t flags = in.u8();
    r.movementHeld = flags & heldFlag;
    r.jump = flags & jumpFlag;
    r.anyPress = flags & anyPressFlag;
    r.demo = flags & demoFlag;
    r.deltaTime = in.f32();
    // Zero is allowed; negative, infinite and NaN steps are not. The reason stays empty after a
    // short read, which is how decodeReplay tells a file that ended from one with a bad value.
    if (!in.failed() && !(std::isfinite(r.deltaTime) && r.deltaTime >= 0.0f)) {
        reason = "an impossible time step";
        return std::nullopt;
    }
    if (flags & moveFlag) {
        const std::uint8_t code = in.u8();
        if (code == freeMove) {
            r.move.x = in.f32();
            r.move.y = in.f32();
        } else if (code < 9) {
            // Codes 0 to 8 cover the nine key moves. A short read also lands here with code 0, but
            // that record is refused at the end.
            r.move = {static_cast<float>(code / 3) - 1.0f, static_cast<float>(code % 3) - 1.0f};
        } else if (!in.failed()) {
            reason = "an unknown movement code";
            return std::nullopt;
        }
    }
    bool numbersKnown = true;
    auto number = [&in, &numbersKnown](double& into) {
        const std::optional<double> v = in.number();
        // Once false it stays false, so an unknown tag in the first number is not forgotten when
        // the second reads well. Running out of bytes is not counted as an unknown tag.
        numbersKnown = numbersKnown && (v || in.failed());
        into = v.value_or(0.0);
    };
    if (flags & turnFlag) {
        number(r.turn.x);
        number(r.turn.y);
    }
    if (flags & zoomFlag) number(r.zoom);
    if (!numbersKnown) {
        reason = "an unknown number tag";
        return std::nullopt;
    }
    // Floats and doubles come straight from the file and may hold NaN or infinity, which would
    // spread through the simulated position.
    if (!in.failed() &&
        !(std::isfinite(r.move.x) && std::isfinite(r.move.y) && std::isfinite(r.turn.x) &&
          std::isfinite(r.turn.y) && std::isfinite(r.zoom))) {
        reason = "a movement that is not a number";
        return std::nullopt;
    }
    if (flags & commandsFlag) {
        const std::uint8_t count = in.u8();
        for (std::uint8_t i = 0; i < count && !in.failed(); ++i) {
            const std::uint8_t command = in.u8();
            // Checked before the cast, so a stored command is never above lastCommand.
            if (!in.failed() && command > static_cast<std::uint8_t>(lastCommand)) {
                reason = "an unknown command";
                return std::nullopt;
            }
            r.commands.push_back(static_cast<GameCommand>(command));
        }
    }
    // Short reads in the parts above end here: zeros may have been filled in, so the record is
    // dropped with the reason left empty.
    if (in.failed()) return std::nullopt;
    return r;
}

void writeEvent(ByteWriter& out, const GameEvent& e) {
    out.u8(static_cast<std::uint8_t>(e.kind));
    out.f64(e.gameSeconds);
    out.vec3(e.where);
    // Through a signed byte, so a key of -1 is written as 0xFF and read back as -1; values from
    // -128 to 127 survive.
    out.u8(static_cast<std::uint8_t>(static_cast<std::int8_t>(e.key)));
    out.u8(static_cast<std::uint8_t>(e.keysCounted));
    // Bit 1 is the decoy, bit 2 the bridge: a decoy on a bridge gives 3. Ground other than the
    // bridge reads back as stone.
    out.u8(static_cast<std::uint8_t>((e.decoy ? 1 : 0) | (e.ground == Ground::bridge ? 2 : 0)));
    out.f32(e.speed);
}

std::optional<GameEvent> readEvent(ByteReader& in) {
    // Reads the whole event before judging it. Zeros from a short read can pass the checks below,
    // so the caller has to ask failed() before trusting the result.
    GameEvent e;
    const std::uint8_t kind = in.u8();
    e.gameSeconds = in.f64();
    e.where = in.vec3();
    e.key = static_cast<std::int8_t>(in.u8());
    e.keysCounted = in.u8();
    const std::uint8_t bits = in.u8();
    e.speed = in.f32();
    if (kind > static_cast<std::uint8_t>(lastEventKind) || bits > 3 ||
        !std::isfinite(e.gameSeconds) || e.gameSeconds < 0.0 || !finite(e.where) ||
        !std::isfinite(e.speed))
        return std::nullopt;
    e.kind = static_cast<GameEventKind>(kind);
    e.decoy = bits & 1;
    e.ground = bits & 2 ? Ground::bridge : Ground::stone;
    return e;
}

// "claims 9 records but holds at most 3", or empty when the count can be so.
std::string countTooLarge(std::uint32_t count, std::size_t smallest, std::size_t left,
                          const char* what) {
    // With 17 bytes left and records of at least 5, there is room for 3, so a count of 9 is
    // refused. The bytes left include the later sections and the footer, so a count that passes
    // may still run short, and each entry is checked as it is read.
    const std::size_t room = left / smallest;
    if (count <= room) return {};
    return "claims " + std::to_string(count) + " " + what + " but holds at most " +
           std::to_string(room);
}

ReplayReading failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

} // namespace

std::vector<std::byte> encodeReplay(const Replay& replay) {
    ByteWriter out;
    const ReplayHeader& h = replay.header;
    out.bytes(headerMagic);
    out.u16(replayFormatVersion);
    out.u16(static_cast<std::uint16_t>((h.demoPlayed ? demoPlayedBit : 0) |
                                       (h.cameraCollision ? cameraCollisionBit : 0) |
                                       (h.assisted ? assistedBit : 0) |
                                       (h.maze.generated() ? generatedMazeBit : 0)));
    // Cut to 255 bytes because its length is stored in a single byte.
    const std::string_view version = std::string_view(h.gameVersion).substr(0, 255);
    out.u8(static_cast<std::uint8_t>(version.size()));
    out.bytes(version);
    out.u64(h.simulationHash);
    out.f32(h.movement.mouseSensitivity);
    out.u8(h.movement.invertMouseY ? 1 : 0);
    out.f32(h.movement.stickSensitivity);
    out.u8(h.movement.invertStickY ? 1 : 0);
    out.f64(h.runSeconds);
    // The same condition that set generatedMazeBit, so the flag and these extra bytes always
    // agree.
    if (h.maze.generated()) {
        out.u16(static_cast<std::uint16_t>(h.maze.generatorVersion));
        out.u8(static_cast<std::uint8_t>(h.maze.size));
        out.u64(h.maze.seed);
        out.u64(h.mazeHash);
    }

    out.u32(static_cast<std::uint32_t>(replay.records.size()));
    for (const InputRecord& record : replay.records)
        writeRecord(out, record);
    out.u32(static_cast<std::uint32_t>(replay.events.size()));
    for (const GameEvent& event : replay.events)
        writeEvent(out, event);
    out.u32(static_cast<std::uint32_t>(replay.checkpoints.size()));
    for (const ReplayCheckpoint& c : replay.checkpoints) {
        out.u32(c.frame);
        out.vec3(c.position);
        out.vec3(c.velocity);
    }
    // Taken before the footer mark is appended; decodeReplay hashes the same stretch, so computing
    // it any later would make each file fail its check.
    const std::uint64_t checksum = fnv1a64(out.out);
    out.bytes(footerMagic);
    out.u64(checksum);
    // `out.out` is a member, not a local variable, so without the move the whole vector would be
    // copied.
    return std::move(out.out);
}

ReplayReading decodeReplay(std::span<const std::byte> bytes) {
    if (bytes.empty()) return failure("is empty");
    ByteReader in(bytes);
    if (!in.matches(headerMagic)) return failure("is not a replay (no replay mark at its start)");
    const std::uint16_t version = in.u16();
    if (in.failed()) return failure("ends inside its header");
    // Compared before any further field is read, because the layout after it belongs to this
    // version.
    if (version != replayFormatVersion)
        return failure("has format version " + std::to_string(version) + "; this game reads " +
                       std::to_string(replayFormatVersion));

    Replay replay;
    ReplayHeader& h = replay.header;
    const std::uint16_t flags = in.u16();
    h.demoPlayed = flags & demoPlayedBit;
    h.cameraCollision = flags & cameraCollisionBit;
    h.assisted = flags & assistedBit;
    h.gameVersion = in.text(in.u8());
    h.simulationHash = in.u64();
    h.movement.mouseSensitivity = in.f32();
    h.movement.invertMouseY = in.u8() != 0;
    h.movement.stickSensitivity = in.f32();
    h.movement.invertStickY = in.u8() != 0;
    h.runSeconds = in.f64();
    // Stays 0 without a generated maze, so it passes the size check below while `h.maze` keeps its
    // default, the original maze.
    std::uint8_t mazeSize = 0;
    if (flags & generatedMazeBit) {
        const int generator = in.u16();
        mazeSize = in.u8();
        // The seed is the one read made inside the call; the order in which arguments are
        // evaluated is not fixed, so two reads here could swap.
        h.maze = level::seededMaze(in.u64(), static_cast<level::MazeSize>(mazeSize));
        // The recorded generator version replaces the one from seededMaze, so the header tells
        // which generator the run was played on.
        h.maze.generatorVersion = generator;
        h.mazeHash = in.u64();
    }
    if (in.failed()) return failure("ends inside its header");
    // The known flags are the four lowest bits, 15 together, so a larger value has an unknown bit
    // set. A new flag has to be added here as well.
    if (flags > (demoPlayedBit | cameraCollisionBit | assistedBit | generatedMazeBit) ||
        mazeSize > static_cast<std::uint8_t>(level::MazeSize::large) ||
        !std::isfinite(h.movement.mouseSensitivity) ||
        !std::isfinite(h.movement.stickSensitivity) || !std::isfinite(h.runSeconds) ||
        h.runSeconds < 0.0)
        return failure("has a header with impossible values");

    const std::uint32_t records = in.u32();
    if (in.failed()) return failure("ends before its records");
    if (std::string too = countTooLarge(records, smallestRecord, in.left(), "records");
        !too.empty())
        return failure(std::move(too));
    // Reserved only after the count is checked; otherwise a damaged count could ask for memory for
    // billions of records.
    replay.records.reserve(records);
    for (std::uint32_t i = 0; i < records; ++i) {
        std::string reason;
        std::optional<InputRecord> record = readRecord(in, reason);
        const std::string which =
            " (record " + std::to_string(i + 1) + " of " + std::to_string(records) + ")";
        // The reason comes first: with one, a value was bad; with none and no record, the file
        // ended inside it.
        if (!reason.empty()) return failure("has " + reason + which);
        if (!record) return failure("ends inside the records" + which);
        replay.records.push_back(std::move(*record));
    }

    const std::uint32_t events = in.u32();
    if (in.failed()) return failure("ends before its events");
    if (std::string too = countTooLarge(events, eventSize, in.left(), "events"); !too.empty())
        return failure(std::move(too));
    for (std::uint32_t i = 0; i < events; ++i) {
        std::optional<GameEvent> event = readEvent(in);
        if (in.failed()) return failure("ends inside the events");
        if (!event) return failure("has an impossible event (" + std::to_string(i + 1) + ")");
        replay.events.push_back(*event);
    }

    const std::uint32_t checkpoints = in.u32();
    if (in.failed()) return failure("ends before its checkpoints");
    if (std::string too = countTooLarge(checkpoints, checkpointSize, in.left(), "checkpoints");
        !too.empty())
        return failure(std::move(too));
    for (std::uint32_t i = 0; i < checkpoints; ++i) {
        ReplayCheckpoint c;
        c.frame = in.u32();
        c.position = in.vec3();
        c.velocity = in.vec3();
        if (in.failed()) return failure("ends inside the checkpoints");
        // Strictly increasing, so a repeated frame is refused too.
        const bool ordered =
            replay.checkpoints.empty() || c.frame > replay.checkpoints.back().frame;
        // A checkpoint's frame is an index into the records: with 300 records the last is 299, and
        // with none no checkpoint is possible.
        if (c.frame >= records || !ordered || !finite(c.position) || !finite(c.velocity))
            return failure("has an impossible checkpoint (" + std::to_string(i + 1) + ")");
        replay.checkpoints.push_back(c);
    }

    // Noted before the footer is read, since it is the number of bytes the checksum covers.
    const std::size_t footerAt = in.position();
    if (in.left() < footerSize) return failure("ends before its footer");
    if (!in.matches(footerMagic)) return failure("has no footer where it should be");
    const std::uint64_t checksum = in.u64();
    // The checksum does not cover bytes after the footer, so they have to be refused here.
    if (in.left() != 0)
        return failure("has " + std::to_string(in.left()) + " stray bytes after its footer");
    if (checksum != fnv1a64(bytes.first(footerAt)))
        return failure("fails its checksum: it was changed or damaged");
    return {std::move(replay), {}};
}

bool writeReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& error) {
    const std::vector<std::byte> bytes = encodeReplay(replay);
    // Never a file the reader would refuse.
    if (bytes.size() > largestReplayBytes) {
        error = "the run is too long to keep (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // The view borrows `bytes`, which lives until the call returns.
    return replaceFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

ReplayReading readReplayFile(const std::filesystem::path& path) {
    FileReading file = readRegularFile(path, largestReplayBytes, "a replay");
    // A missing file gets its own wording; for other failures the problem from readRegularFile is
    // passed on.
    if (file.outcome == FileReading::Outcome::missing) return failure("cannot be opened");
    if (!file.read()) return failure(std::move(file.problem));
    return decodeReplay(std::as_bytes(std::span(file.bytes)));
}

} // namespace vantreval
