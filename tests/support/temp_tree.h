#pragma once
// A scratch directory that removes itself; files are written by relative path.
#include <filesystem>
#include <string>

namespace vantreval::testing {

class TempTree {
public:
    // Under `parent` (the system temp directory by default).
    explicit TempTree(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& path() const { return root_; }
    // Full path of a file in the tree (whether or not it exists yet).
    std::string file(const std::string& relativePath) const {
        return (root_ / relativePath).string();
    }
    // Creates parent directories; replaces a linked file by a file of its own.
    // Returns the full path.
    std::string write(const std::string& relativePath, const std::string& contents) const;
    std::filesystem::path makeDirectory(const std::string& relativePath) const;

private:
    std::filesystem::path root_;
};

// Links every file of the game's asset tree (the generated one in the build
// and the committed shaders) into `tree`, file by file, so a test can replace
// or remove any one of them. Settings files are left to the test.
void linkGameAssets(const TempTree& tree);

// Reads a whole file ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);

} // namespace vantreval::testing
