#include "model/vetted_io_system.h"

#include "model/material_file_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vantreval {

Assimp::IOStream* VettedIOSystem::Open(const char* file, const char* mode) {
    const bool model = file == modelPath_;
    // Only regular files: a device or pipe never ends, and the importer reads
    // no more of one than its size, which is 0.
    std::error_code error;
    if ((!model || !modelStreams_.empty()) && std::filesystem::is_regular_file(file, error)) {
        std::ifstream stream(file, std::ios::binary);
        if (stream) {
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(stream)),
                                                   std::istreambuf_iterator<char>());
            const std::string hazard = materialFileHazard(bytes);
            if (!hazard.empty()) {
                // The importer may ask for the same file more than once.
                const std::string refusal = std::string(file) + " (" + hazard + ")";
                if (std::find(refusals_.begin(), refusals_.end(), refusal) == refusals_.end())
                    refusals_.push_back(refusal);
                return nullptr;
            }
        }
    }
    Assimp::IOStream* opened = DefaultIOSystem::Open(file, mode);
    if (model && opened) modelStreams_.insert(opened);
    return opened;
}

void VettedIOSystem::Close(Assimp::IOStream* stream) {
    modelStreams_.erase(stream);
    DefaultIOSystem::Close(stream);
}

} // namespace vantreval
