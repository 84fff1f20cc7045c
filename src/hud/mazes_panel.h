#pragma once
// The Mazes page over the pause panel: the maze playing, a size for today's,
// a random and a typed maze, a button for each maze on offer and a field for
// a seed. Drawn inside the HUD's ImGui frame from a view the game makes of
// its maze list; which button was pressed comes back as data.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantreval {

struct MazesView {
    std::string playing;            // "Playing: Copper Halls (medium, seed ...)"
    std::vector<std::string> sizes; // the sizes' names, smallest first
    struct Row {
        std::string label;
        std::string group; // rows of one group share a line under it ("" alone)
        bool playing = false;
    };
    std::vector<Row> rows;
};

struct MazesPanelState {
    int size = 1;                 // an index into the view's sizes
    std::array<char, 17> seed{};  // as typed: up to 16 hex digits
    std::string problem;          // the line under the seed field ("" for none)
    bool focusFirst = true;       // the keyboard focus starts on the first row
    // A new opening: the focus and the line start again, the seed stays.
    void restart() {
        focusFirst = true;
        problem.clear();
    }
};

struct MazesRequest {
    std::optional<std::size_t> row; // a row's maze to play
    bool seedEntered = false;       // play the typed seed (MazesPanelState::seed)
    bool sizeChanged = false;
    bool close = false;             // back to the pause panel
    bool empty() const { return !row && !seedEntered && !sizeChanged && !close; }
};

MazesRequest drawMazesPanel(const MazesView& view, MazesPanelState& state, int windowWidth,
                            int windowHeight);

} // namespace vantreval
