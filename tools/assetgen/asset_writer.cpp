/*
 * Puts generated bytes on disk under the output root and leaves a file alone when its content
 * would not change. Directories come first, then the comparison with what is there, then a full
 * rewrite.
 */
#include "assetgen/asset_writer.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace assetgen {

bool writeAssetFile(const GeneratorContext& context, const std::string& relativePath,
                    std::string_view bytes) {
    const std::filesystem::path target = context.outputRoot / relativePath;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        std::cerr << "assetgen: cannot create " << target.parent_path() << ": " << error.message()
                  << std::endl;
        return false;
    }
    {
        // The inner block closes this reader before the same path is opened for truncation.
        std::ifstream existing(target, std::ios::binary);
        if (existing) {
            const std::string current((std::istreambuf_iterator<char>(existing)),
                                      std::istreambuf_iterator<char>());
            if (current == bytes) return true;
        }
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends here too, because the stream keeps its error state through the write.
    if (!out) {
        std::cerr << "assetgen: cannot write " << target << std::endl;
        return false;
    }
    return true;
}

} // namespace assetgen
