/*
 * Sets up a private copy of the game and plays it from outside: runChild starts it, the callback
 * finds its window through xdotool, lets it show for a while and types Escape. The constructor
 * must have built the tree before settings are written or the game is run.
 */
#include "support/game_tree.h"

#include "support/child_process.h"
#include "support/x11_window.h"

#include <chrono>
#include <set>
#include <thread>

namespace vantreval::testing {

GameTree::GameTree() {
    tree.write("CMakeLists.txt", "# marker\n");
    std::filesystem::create_directories(game.parent_path());
    std::filesystem::copy_file(VANTREVAL_EXECUTABLE, game);
    linkGameAssets(tree);
}

void GameTree::writeSettings(const std::string& window, const std::string& quality) const {
    tree.write("assets/settings/window.ini", window);
    tree.write("assets/settings/camera_front.ini", "[camera]\n");
    tree.write("assets/settings/renderer_standard.ini", quality);
}

ChildResult GameTree::playAndEscape(const std::vector<std::string>& arguments,
                                    std::chrono::seconds shownFor,
                                    const std::vector<std::string>& environment,
                                    const std::function<void(const std::string& id)>& whileShown,
                                    std::chrono::seconds timeout) const {
    return runChild(
        game, arguments, tree.path(), timeout,
        [&](int pid) {
            // Without a window no key is sent, and runChild's time limit ends the game if it does
            // not end by itself.
            const std::string id = windowIdOfGame(pid);
            if (id.empty()) return;
            if (whileShown) whileShown(id);
            std::this_thread::sleep_for(shownFor);
            typeKeys(id, "Escape");
        },
        environment);
}

std::string windowIdOfGame(int pid) {
    // 300 attempts with pauses of 100 ms make the 30 seconds, plus the time the searches take.
    for (int attempt = 0; attempt < 300; ++attempt) {
        const std::string id = shellOutput("xdotool search --all --pid " + std::to_string(pid) +
                                           " --name '^Vantreval$' 2>/dev/null | head -1");
        if (!id.empty()) return id.substr(0, id.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

std::size_t colourCount(const Frame& frame) {
    std::set<int> colours;
    // Packs the three channels into one number, so red 255, green 128, blue 0 becomes 0xFF8000 and
    // equal colours fall together in the set.
    for (std::size_t i = 0; i + 2 < frame.rgb.size(); i += 3)
        colours.insert(frame.rgb[i] << 16 | frame.rgb[i + 1] << 8 | frame.rgb[i + 2]);
    return colours.size();
}

} // namespace vantreval::testing
