#include "support/temp_tree.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace vantreval::testing {

TempTree::TempTree(const std::filesystem::path& parent) {
    static std::atomic<int> counter{0};
    root_ =
        parent / ("vantreval-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

TempTree::~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempTree::write(const std::string& relativePath, const std::string& contents) const {
    const std::filesystem::path target = root_ / relativePath;
    std::filesystem::create_directories(target.parent_path());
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

} // namespace vantreval::testing
