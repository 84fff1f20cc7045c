#include "assetgen/asset_writer.h"

#include "framework/atomic_file.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace assetgen {

bool writeAssetFile(const GeneratorContext& context, const std::string& relativePath,
                    std::string_view bytes) {
    const std::filesystem::path target = context.outputRoot / relativePath;
    {
        std::ifstream existing(target, std::ios::binary);
        if (existing) {
            const std::string current((std::istreambuf_iterator<char>(existing)),
                                      std::istreambuf_iterator<char>());
            if (current == bytes) return true;
        }
    }
    // A game started from the build tree may be reading this file while the
    // build regenerates it: written in place, it would see the file cut short.
    // Renamed over it, the reader keeps the old file whole.
    return vantreval::writeFileAtomically(target, bytes, "assetgen", std::cerr);
}

} // namespace assetgen
