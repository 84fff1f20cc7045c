#include "support/game_tree.h"

#include "support/child_process.h"

#include <chrono>
#include <thread>

namespace vantreval::testing {

GameTree::GameTree() {
    tree.write("CMakeLists.txt", "# marker\n");
    std::filesystem::create_directories(game.parent_path());
    std::filesystem::copy_file(VANTREVAL_EXECUTABLE, game);
    linkGameAssets(tree);
}

std::string windowIdOfGame(int pid) {
    for (int attempt = 0; attempt < 300; ++attempt) {
        const std::string id = shellOutput("xdotool search --all --pid " + std::to_string(pid) +
                                           " --name '^Vantreval$' 2>/dev/null | head -1");
        if (!id.empty()) return id.substr(0, id.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

} // namespace vantreval::testing
