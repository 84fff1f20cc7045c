#include "render/shader_source.h"

#include "framework/asset_locator.h"
#include "framework/program_stop.h"
#include "framework/regular_file.h"

#include <iostream>
#include <optional>

namespace vantreval {
namespace {

constexpr std::string_view includeDirective = "include";

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// For a line that is an include directive: the quoted name, or "" when the
// directive does not name its file in double quotes. None for any other line.
std::optional<std::string_view> includedName(std::string_view line) {
    line = trimmed(line);
    if (!line.starts_with('#')) return std::nullopt;
    line = trimmed(line.substr(1));
    if (!line.starts_with(includeDirective)) return std::nullopt;
    line = trimmed(line.substr(includeDirective.size()));
    if (line.size() < 3 || line.front() != '"' || line.back() != '"') return std::string_view{};
    const std::string_view name = line.substr(1, line.size() - 2);
    if (name.find('"') != std::string_view::npos) return std::string_view{};
    return name;
}

// Calls `visit(line, number, ended)` for each line of `text`, numbered from
// 1, without its line end; `ended` tells whether it had one. Stops when
// `visit` returns false.
template <typename Visit> void forEachLine(std::string_view text, Visit visit) {
    int number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const bool ended = end != std::string_view::npos;
        if (!visit(text.substr(0, end), number++, ended) || !ended) return;
        text.remove_prefix(end + 1);
    }
}

// The longest shader source the game takes; its own are a few kB.
constexpr std::uintmax_t largestShaderSourceBytes = 1u << 20;

// Reads a whole shader file; anything but a regular file of a shader's size
// (a directory, a pipe, a file we may not read) stops the program.
std::string readWholeFile(const std::string& resolvedPath) {
    FileReading file = readRegularFile(resolvedPath, largestShaderSourceBytes, "a shader source");
    if (file.refused()) {
        std::cout << "Unable to load file[" << resolvedPath << "]: " << file.problem << std::endl;
        stopProgram();
    }
    if (!file.read()) {
        std::cout << "Unable to load file[" << resolvedPath << "]!" << std::endl;
        stopProgram();
    }
    return std::move(file.bytes);
}

std::string readOneFile(const std::string& relativePath) {
    return readWholeFile(findShaderFile(relativePath));
}

} // namespace

std::string includePath(std::string_view name) {
    return "assets/shaders/" + std::string(name);
}

ExpandedSource expandIncludes(std::string_view source, const ShaderFileReader& read) {
    ExpandedSource result;
    int includes = 0;
    forEachLine(source, [&](std::string_view line, int number, bool ended) {
        const auto name = includedName(line);
        if (!name) {
            result.text.append(line).append(ended ? "\n" : "");
            return true;
        }
        if (name->empty()) {
            result.error = "line " + std::to_string(number) + ": " + std::string(trimmed(line)) +
                           " does not name its file in double quotes";
            return false;
        }
        const std::string path = includePath(*name);
        const std::string included = read(path);
        bool nested = false;
        forEachLine(included, [&](std::string_view inner, int innerNumber, bool) {
            if (!includedName(inner)) return true;
            result.error = path + " line " + std::to_string(innerNumber) +
                           ": an included file includes no other file";
            nested = true;
            return false;
        });
        if (nested) return false;
        ++includes;
        result.text += "#line 1 " + std::to_string(includes) + "\n" + included;
        if (!included.empty() && included.back() != '\n') result.text += "\n";
        result.text += "#line " + std::to_string(number + 1) + " 0\n";
        return true;
    });
    if (!result.error.empty()) result.text.clear();
    return result;
}

std::string readShaderFile(const std::string& relativePath) {
    const ExpandedSource expanded = expandIncludes(readOneFile(relativePath), readOneFile);
    if (!expanded.error.empty()) {
        std::cout << "Failed to compile shader: " << relativePath << std::endl
                  << expanded.error << std::endl;
        stopProgram();
    }
    return expanded.text;
}

} // namespace vantreval
