/*
 * Checks gamepad mapping text line by line and keeps the good lines. gatherMappingLines takes the
 * environment's text first and the file's second; both go through mappingLines, which splits at
 * newlines and asks checkMappingLine for a verdict on each. The verdict is a mapping to keep,
 * nothing to do, or a bad line whose problem is written to the stream before the line is left out.
 * One bad line does not stop those after it, and no state outlives a call.
 */
#include "app/pad/pad_mappings.h"

#include "framework/regular_file.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <system_error>

namespace vantreval {
namespace {

// The library copies each line into a buffer of this size and drops longer ones;
// a pad's name has a buffer of its own.
constexpr std::size_t maxLineLength = 1023;
constexpr std::size_t maxNameLength = 127;
constexpr std::size_t guidLength = 32;

std::string_view trimmed(std::string_view text) {
    // The cast matters for names in UTF-8: std::isspace is undefined for the negative values such
    // bytes have where char is signed.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isHexDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

MappingLineCheck badLine(std::string problem) {
    MappingLineCheck check;
    check.kind = MappingLineCheck::bad;
    check.problem = std::move(problem);
    return check;
}

// The first problem among the pairs after the name, or empty when they are fine.
std::string pairProblem(std::string_view pairs) {
    bool anyPair = false;
    while (!pairs.empty()) {
        const std::size_t comma = pairs.find(',');
        const std::string_view field = pairs.substr(0, comma);
        // The last field has no comma after it. Without this case npos + 1 would wrap to 0 and the
        // loop would read the same text for ever.
        pairs = comma == std::string_view::npos ? std::string_view{} : pairs.substr(comma + 1);
        if (field.empty()) continue; // the customary comma at the end
        const std::size_t colon = field.find(':');
        // Both sides must be filled: "a:b0" passes, while "a", ":b0" and "a:" are refused.
        if (colon == std::string_view::npos || colon == 0 || colon + 1 == field.size())
            return "\"" + std::string(field) + "\" is not a key:value pair";
        // Only the key is searched for blanks; one inside the value passes.
        if (std::any_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(colon),
                        [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }))
            return "the key of \"" + std::string(field) + "\" has a blank in it";
        anyPair = true;
    }
    return anyPair ? std::string{} : "no key:value pairs after the name";
}

} // namespace

MappingLineCheck checkMappingLine(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return {};
    // Measured after trimming, so the carriage return of a Windows line ending does not count
    // towards the limit.
    if (line.size() > maxLineLength)
        return badLine("longer than " + std::to_string(maxLineLength) + " characters");

    const std::size_t guidEnd = line.find(',');
    const std::string_view guid = line.substr(0, guidEnd);
    // Without a comma the whole line is taken as the GUID, so stray text is reported here and only
    // a lone run of 32 digits reaches the next check.
    if (guid.size() != guidLength || !isHexDigits(guid))
        return badLine("the GUID is not 32 hexadecimal digits");
    if (guidEnd == std::string_view::npos) return badLine("no name after the GUID");

    const std::string_view rest = line.substr(guidEnd + 1);
    const std::size_t nameEnd = rest.find(',');
    const std::string_view name = rest.substr(0, nameEnd);
    if (trimmed(name).empty()) return badLine("no name after the GUID");
    // The name counts with its surrounding blanks, since the kept line still contains them.
    if (name.size() > maxNameLength)
        return badLine("the name is longer than " + std::to_string(maxNameLength) + " characters");
    if (nameEnd == std::string_view::npos) return badLine("no key:value pairs after the name");
    std::string problem = pairProblem(rest.substr(nameEnd + 1));
    if (!problem.empty()) return badLine(std::move(problem));

    MappingLineCheck check;
    check.kind = MappingLineCheck::mapping;
    // A copy, because `line` is only a view into the caller's text.
    check.mappingText = std::string(line);
    return check;
}

std::vector<std::string> mappingLines(std::string_view text, const std::string& source,
                                      std::ostream& messages) {
    std::vector<std::string> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank and comment lines count too, so the reported number matches what an editor shows.
        ++number;
        MappingLineCheck check = checkMappingLine(line);
        if (check.kind == MappingLineCheck::mapping)
            lines.push_back(std::move(check.mappingText));
        else if (check.kind == MappingLineCheck::bad)
            messages << "Gamepad mappings: " << source << " line " << number << ": "
                     << check.problem << "; skipped" << std::endl;
    }
    return lines;
}

std::vector<std::string> gatherMappingLines(const std::optional<std::string>& environmentText,
                                            const std::filesystem::path& configDirectory,
                                            std::ostream& messages) {
    std::vector<std::string> lines;
    if (environmentText)
        lines = mappingLines(*environmentText, mappingEnvironmentVariable, messages);
    if (configDirectory.empty()) return lines;

    const std::filesystem::path file = configDirectory / mappingFileName;
    const FileReading reading =
        readRegularFile(file, largestSettingsFileBytes, "a gamepad mappings file");
    if (reading.outcome == FileReading::Outcome::missing) return lines; // optional
    if (!reading.read()) {
        messages << "Gamepad mappings: " << file.string() << " " << reading.problem << "; skipped"
                 << std::endl;
        return lines;
    }
    const std::vector<std::string> fromFile = mappingLines(reading.bytes, file.string(), messages);
    // Appended after the environment's lines without looking for duplicates: a GUID in both places
    // appears twice, the file's line later.
    lines.insert(lines.end(), fromFile.begin(), fromFile.end());
    return lines;
}

} // namespace vantreval
