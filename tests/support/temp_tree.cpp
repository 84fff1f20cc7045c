/*
 * Creates a uniquely named directory, fills it with written files or links to the game's assets,
 * and deletes it with the object. Writing over a linked asset swaps the link for a real file,
 * which leaves the shared original untouched.
 */
#include "support/temp_tree.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace vantreval::testing {

TempTree::TempTree(const std::filesystem::path& parent) {
    // The process id separates programs running side by side, the counter separates trees within
    // one program.
    static std::atomic<int> counter{0};
    root_ =
        parent / ("vantreval-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a crashed run may have left a directory of this name.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

TempTree::~TempTree() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempTree::write(const std::string& relativePath, const std::string& contents) const {
    const std::filesystem::path target = root_ / relativePath;
    std::filesystem::create_directories(target.parent_path());
    // A linked file is replaced, never written through to what it points at.
    std::error_code ignored;
    if (std::filesystem::is_symlink(target, ignored)) std::filesystem::remove(target, ignored);
    std::ofstream out(target, std::ios::binary);
    out << contents;
    return target.string();
}

std::filesystem::path TempTree::makeDirectory(const std::string& relativePath) const {
    const std::filesystem::path target = root_ / relativePath;
    std::filesystem::create_directories(target);
    return target;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void linkGameAssets(const TempTree& tree) {
    namespace fs = std::filesystem;
    auto linkFiles = [&tree](const fs::path& from, const fs::path& to) {
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            if (!entry.is_regular_file()) continue;
            const fs::path relative = fs::relative(entry.path(), from);
            // Tests the first path component only: settings/window.ini is skipped,
            // shaders/settings/a.txt would be linked.
            if (relative.begin()->string() == "settings") continue;
            const fs::path link = tree.path() / to / relative;
            fs::create_directories(link.parent_path());
            // Throws if the link exists, so the two asset trees must not share a relative path.
            fs::create_symlink(entry.path(), link);
        }
    };
    linkFiles(fs::path(VANTREVAL_BINARY_DIR) / "assets", "assets");
    linkFiles(fs::path(VANTREVAL_SOURCE_DIR) / "assets", "assets");
}

} // namespace vantreval::testing
