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
    // Creates parent directories; returns the full path.
    std::string write(const std::string& relativePath, const std::string& contents) const;
    std::filesystem::path makeDirectory(const std::string& relativePath) const;

private:
    std::filesystem::path root_;
};

// Reads a whole file ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);

} // namespace vantreval::testing
