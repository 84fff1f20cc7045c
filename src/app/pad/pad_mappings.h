#pragma once
// Extra gamepad mappings in the community's text format, one pad a line:
// "GUID,name,key:value,key:value,...". They come from the environment
// variable SDL_GAMECONTROLLERCONFIG and from gamecontrollerdb.txt in the
// player's config directory. Every line is checked before it is handed to the
// windowing library, which would drop a faulty one without a word.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreval {

inline constexpr const char* mappingEnvironmentVariable = "SDL_GAMECONTROLLERCONFIG";
inline constexpr const char* mappingFileName = "gamecontrollerdb.txt";

struct MappingLineCheck {
    enum Kind { mapping, nothing, bad } kind = nothing; // nothing: blank or a comment
    std::string mappingText;                            // the line without surrounding blanks
    std::string problem;                                // for bad lines
};

MappingLineCheck checkMappingLine(std::string_view line);

// The mapping lines of `text`; each bad one is reported to `messages` as
// "Gamepad mappings: SOURCE line N: PROBLEM; skipped".
std::vector<std::string> mappingLines(std::string_view text, const std::string& source,
                                      std::ostream& messages);

// The lines of the environment's text (when set) and then of the file in
// `configDirectory` (when present). A file that exists but cannot be read
// is reported on one line.
std::vector<std::string> gatherMappingLines(const std::optional<std::string>& environmentText,
                                            const std::filesystem::path& configDirectory,
                                            std::ostream& messages);

} // namespace vantreval
