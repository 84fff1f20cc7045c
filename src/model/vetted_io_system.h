#pragma once
// The file access Assimp uses while importing one model. The model's bytes
// are read before the import (regular_file.h) and served from memory; every
// other file it asks for (an OBJ's material files) is read the same way and
// checked first, and a file that is no regular file of a model's size, or
// that would crash the importer, is reported as absent, so the model imports
// without it. Nothing here opens a pipe or a device, so nothing waits. The
// importer keeps the model's stream open while it parses, so the model
// opened again meanwhile is the model naming itself as its material file,
// and is checked like one.
#include <assimp/IOSystem.hpp>

#include <memory>
#include <string>
#include <vector>

namespace vantreval {

class VettedIOSystem : public Assimp::IOSystem {
public:
    // `model` holds the bytes of the file at `modelPath`; null when nothing is there.
    VettedIOSystem(std::string modelPath, std::shared_ptr<const std::string> model)
        : modelPath_(std::move(modelPath)), model_(std::move(model)) {}

    // True for the model when it was read, and for anything else that
    // stands at the path: Open then says what it is.
    bool Exists(const char* file) const override;
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;
    void Close(Assimp::IOStream* stream) override;

    // One entry per refused file: its path, then why in brackets.
    const std::vector<std::string>& refusals() const { return refusals_; }

private:
    void refuse(const char* file, const std::string& why);

    std::string modelPath_;
    std::shared_ptr<const std::string> model_;
    std::vector<Assimp::IOStream*> modelStreams_; // open streams of the model file
    std::vector<std::string> refusals_;
};

} // namespace vantreval
