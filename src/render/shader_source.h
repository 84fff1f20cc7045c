#pragma once
// Shader source text with its shared pieces put in: a line
// `#include "name.glsl"` is replaced by the file assets/shaders/name.glsl.
// One level only, so the shared files stay flat and the order of the pieces
// is the order the including file names them in. Needs no GL context.
#include <functional>
#include <string>
#include <string_view>

namespace vantreval {

// Reads one file given its path in the asset tree ("assets/shaders/bloom.glsl").
using ShaderFileReader = std::function<std::string(const std::string& relativePath)>;

struct ExpandedSource {
    std::string text;
    std::string error; // why the source cannot be expanded; empty when it can
};

// "bloom.glsl" -> "assets/shaders/bloom.glsl".
std::string includePath(std::string_view name);

// `source` with each include line replaced by the named file as `read`
// returns it, framed by #line directives so that the driver's messages name
// the included file by its number (1 for the first include) and the including
// file by its own lines. An include line inside an included file, or one
// that does not name its file in double quotes, is an error.
ExpandedSource expandIncludes(std::string_view source, const ShaderFileReader& read);

// The file at `relativePath` and the files it includes, each found on the
// asset search path and read whole. A file that cannot be found or opened
// stops the program with the same message, whether it is the stage itself or
// a file it includes.
std::string readShaderFile(const std::string& relativePath);

} // namespace vantreval
