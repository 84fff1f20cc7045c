#pragma once
// Plays a recorded run through the game's frame source: each frame takes the
// next record from the file, with its own time step, and the player's state
// is compared with the recording's checkpoints as it goes. The devices are
// asked only whether to quit (Escape). Once the records are spent the game
// runs on by the real clock with nothing held, to the win's usual end.
#include "app/game/frame_source.h"
#include "app/game/replay_file.h"
#include "run/maze_level.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace vantreval {

// Reads `file` for playback: the replay and the maze it names, made again,
// or no replay after one line on `messages` saying why it cannot be read or
// played here, with the status the game ends with (see replayMaze).
struct PlaybackReading {
    std::optional<Replay> replay;
    MazeLevel maze;
    int status = 0;
};
PlaybackReading loadReplayForPlayback(const std::string& file, std::ostream& messages);

class ReplaySource : public FrameSource {
public:
    struct PlayerState {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        std::optional<double> wonAt{}; // the game's win, once won
    };
    ReplaySource(Replay replay, FrameSource& devices, std::function<PlayerState()> player,
                 std::ostream& messages);

    double now() override { return devices_.now(); }
    InputRecord takeInput(const GameClock& clock) override;
    bool replaysRecords() const override { return true; }

    bool diverged() const { return diverged_; }
    // After the last frame: the run's time line (as the verifier prints it)
    // and the exit status, 1 after a divergence. `wonAt`: the game's win.
    int finish(std::optional<double> wonAt);

private:
    // The frame just played against its checkpoint, if it has one.
    bool matchesCheckpoint(std::uint32_t frame);
    InputRecord quit();
    // After a divergence: the versions, when the recording's is not this one.
    void noteVersions();

    Replay replay_;
    FrameSource& devices_;
    std::function<PlayerState()> player_;
    std::ostream& messages_;
    std::size_t next_ = 0; // the record the coming frame takes
    std::size_t checkpoint_ = 0;
    bool diverged_ = false;
};

} // namespace vantreval
