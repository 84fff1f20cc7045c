#pragma once
// Where a screenshot goes and how it is written: a PNG in
// `<data directory>/screenshots/`, named by the local time to the second
// ("vantreval-YYYYMMDD-HHMMSS.png"); a second picture within the same second
// gets "-2", "-3" and so on, and no file is ever overwritten.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vantreval {

// `attempt` 1 is the plain name; 2, 3, ... add "-2", "-3", ...
std::string screenshotFileName(const std::tm& localTime, int attempt = 1);

// Writes RGB bytes (top row first) as a new PNG file under
// `dataDirectory`/screenshots, making the directories it needs. Returns the
// file's path, or nothing after one line on `messages`.
std::optional<std::filesystem::path>
writeScreenshot(const std::filesystem::path& dataDirectory, const std::tm& localTime, int width,
                int height, const std::vector<std::uint8_t>& rgb, std::ostream& messages);

} // namespace vantreval
