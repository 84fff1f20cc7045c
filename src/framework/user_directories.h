#pragma once
// Where a player's own files live: settings overrides (config), records and
// screenshots (data), and the overlay's layout file (state), following the
// XDG base directory rules. The install tree itself stays read-only.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace vantreval {

// Reads one environment variable; nullopt when it is not set. Tests pass
// their own so that no real variable is consulted.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
Environment processEnvironment();

// $XDG_CONFIG_HOME/vantreval, $XDG_DATA_HOME/vantreval, $XDG_STATE_HOME/vantreval.
// An unset, empty or relative variable is ignored and the default under $HOME
// is used (~/.config, ~/.local/share, ~/.local/state). Empty when $HOME is
// needed but unset, empty or relative.
std::filesystem::path configDirectory(const Environment& environment = processEnvironment());
std::filesystem::path dataDirectory(const Environment& environment = processEnvironment());
std::filesystem::path stateDirectory(const Environment& environment = processEnvironment());

// Makes `directory` and any missing parents, each new one with mode 700 (only
// the player reads it). An existing directory is left as it is. When it cannot
// be made (or `directory` is empty), writes one line to `messages` and
// returns false: the caller carries on without it.
bool makeUserDirectory(const std::filesystem::path& directory, std::ostream& messages);

} // namespace vantreval
