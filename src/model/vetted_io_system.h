#pragma once
// The file access Assimp uses while importing one model: the model file opens
// as usual; every other file it asks for (an OBJ's material files) is read and
// checked first, and a file that would crash the importer is reported as
// absent, so the model imports without it. The importer keeps the model's
// stream open while it parses, so the model opened again meanwhile is the
// model naming itself as its material file, and is checked like one.
#include <assimp/DefaultIOSystem.h>

#include <set>
#include <string>
#include <vector>

namespace vantreval {

class VettedIOSystem : public Assimp::DefaultIOSystem {
public:
    explicit VettedIOSystem(std::string modelPath) : modelPath_(std::move(modelPath)) {}

    using DefaultIOSystem::Open;
    Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;
    void Close(Assimp::IOStream* stream) override;

    // One entry per refused file: its path, then why in brackets.
    const std::vector<std::string>& refusals() const { return refusals_; }

private:
    std::string modelPath_;
    std::set<Assimp::IOStream*> modelStreams_; // open streams of the model file
    std::vector<std::string> refusals_;
};

} // namespace vantreval
