/*
 * Answers the importer's file requests during one import. The model path is served from the bytes
 * read beforehand, and other paths are read from disk and checked as material files, with a null
 * stream standing for a refusal. Open and Close share the list of open model streams, which
 * decides whether a request for the model path is the model itself or a material reference to it.
 */
#include "model/vetted_io_system.h"

#include "framework/regular_file.h"
#include "model/import_gate.h"
#include "model/material_file_check.h"

#include <assimp/MemoryIOWrapper.h>

#include <algorithm>
#include <span>
#include <sys/stat.h>

namespace vantreval {
namespace {

// A base rather than a member of the stream: members are built after all bases, too late for
// MemoryIOStream, which needs the pointer in its constructor.
struct HeldBytes {
    std::shared_ptr<const std::string> bytes;
};

// A stream over bytes it keeps alive itself (the holder is built first).
class HeldBytesStream : private HeldBytes, public Assimp::MemoryIOStream {
public:
    explicit HeldBytesStream(std::shared_ptr<const std::string> held)
        : HeldBytes{std::move(held)},
          MemoryIOStream(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()) {}
};

std::span<const unsigned char> asBytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

} // namespace

bool VettedIOSystem::Exists(const char* file) const {
    if (file == modelPath_) return model_ != nullptr;
    struct stat status {};
    return ::lstat(file, &status) == 0;
}

void VettedIOSystem::refuse(const char* file, const std::string& why) {
    // The importer may ask for the same file more than once.
    const std::string refusal = std::string(file) + " (" + why + ")";
    if (std::find(refusals_.begin(), refusals_.end(), refusal) == refusals_.end())
        refusals_.push_back(refusal);
}

Assimp::IOStream* VettedIOSystem::Open(const char* file, const char* /*mode*/) {
    // The paths are compared as text, so another spelling of the model's path is read from disk
    // and checked as a material file.
    const bool model = file == modelPath_;
    if (model && modelStreams_.empty()) {
        if (!model_) return nullptr;
        modelStreams_.push_back(new HeldBytesStream(model_));
        return modelStreams_.back();
    }
    std::shared_ptr<const std::string> bytes = model ? model_ : nullptr;
    if (!model) {
        FileReading reading = readRegularFile(file, largestModelBytes, "a material file");
        if (reading.refused()) refuse(file, reading.problem);
        if (!reading.read()) return nullptr;
        bytes = std::make_shared<const std::string>(std::move(reading.bytes));
    }
    // `bytes` is not null here: a model stream is listed only when `model_` is set, and a failed
    // read has already returned.
    if (const std::string hazard = materialFileHazard(asBytes(*bytes)); !hazard.empty()) {
        refuse(file, hazard);
        return nullptr;
    }
    return new HeldBytesStream(std::move(bytes));
}

void VettedIOSystem::Close(Assimp::IOStream* stream) {
    // Once its stream is off the list, the model can be opened again unchecked, as when an
    // importer looks at a file, closes it and reopens it to parse. For a material stream this
    // erases nothing.
    std::erase(modelStreams_, stream);
    delete stream;
}

} // namespace vantreval
