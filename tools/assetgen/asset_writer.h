#pragma once
// Shared plumbing of the asset generator: where the tree goes and how files are
// written so that every run produces the same bytes.
#include <filesystem>
#include <string>
#include <string_view>

namespace assetgen {

struct GeneratorContext {
    std::filesystem::path outputRoot; // build/assets
};

// Writes `bytes` to outputRoot/relativePath, creating directories; returns false
// (after printing why) when the file cannot be written. Skips the write when the
// file already holds exactly these bytes, so timestamps stay put; otherwise the
// new file is renamed over the old, so that nobody reads it half written.
bool writeAssetFile(const GeneratorContext& context, const std::string& relativePath,
                    std::string_view bytes);

} // namespace assetgen
