/*
 * Finds the per-user directories by environment lookup alone, without touching the disk, and
 * leaves creating them to makeUserDirectory. The three public lookups share one path through
 * applicationDirectory and baseDirectory and differ just in variable and fallback. An empty path
 * carries a failed lookup through to makeUserDirectory, which turns it into a message and false.
 */
#include "framework/user_directories.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sys/stat.h>
#include <vector>

namespace vantreval {
namespace {

const char* const applicationFolder = "vantreval";

// The base directory named by `variable`, else `fallback` below $HOME.
std::filesystem::path baseDirectory(const Environment& environment, const std::string& variable,
                                    const std::filesystem::path& fallback) {
    const std::optional<std::string> value = environment(variable);
    // A relative value such as "conf" would depend on the working directory, so it falls through
    // to HOME like an unset one.
    if (value && !value->empty() && std::filesystem::path(*value).is_absolute()) return *value;
    const std::optional<std::string> home = environment("HOME");
    if (!home || home->empty() || !std::filesystem::path(*home).is_absolute()) return {};
    return std::filesystem::path(*home) / fallback;
}

std::filesystem::path applicationDirectory(const Environment& environment,
                                           const std::string& variable,
                                           const std::filesystem::path& fallback) {
    const std::filesystem::path base = baseDirectory(environment, variable, fallback);
    // Appending to an empty base would give the relative path "vantreval", which would get past
    // the emptiness check in makeUserDirectory.
    return base.empty() ? base : base / applicationFolder;
}

} // namespace

Environment processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        // Copied because a later change of the environment may overwrite what getenv points to.
        return std::string(value);
    };
}

std::filesystem::path configDirectory(const Environment& environment) {
    return applicationDirectory(environment, "XDG_CONFIG_HOME", ".config");
}

std::filesystem::path dataDirectory(const Environment& environment) {
    return applicationDirectory(environment, "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path stateDirectory(const Environment& environment) {
    return applicationDirectory(environment, "XDG_STATE_HOME", ".local/state");
}

bool makeUserDirectory(const std::filesystem::path& directory, std::ostream& messages) {
    if (directory.empty()) {
        messages << "Cannot make a directory for the player's files: HOME is not an absolute path"
                 << std::endl;
        return false;
    }
    // Walk down from the root so that each directory made here gets mode 700,
    // which create_directories would leave to the umask.
    std::filesystem::path partial;
    for (const auto& component : directory) {
        partial /= component;
        // For /home/a/.config the walk tries /, /home, /home/a and /home/a/.config in turn; a
        // level that exists answers EEXIST and the walk goes on.
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        // Saved first, since writing to the stream may change errno.
        const int error = errno;
        messages << "Cannot make the directory " << directory.string() << ": "
                 << std::strerror(error) << std::endl;
        return false;
    }
    std::error_code error;
    // EEXIST also comes back when the last component is an ordinary file, so the loop alone does
    // not prove a directory. The error_code overload returns false instead of throwing.
    if (!std::filesystem::is_directory(directory, error)) {
        messages << "Cannot make the directory " << directory.string()
                 << ": a file of that name is in the way" << std::endl;
        return false;
    }
    return true;
}

} // namespace vantreval
