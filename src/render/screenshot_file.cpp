/*
 * Saves a picture as a new PNG and reports any failure as one line on the caller's stream. The
 * picture is encoded before the disk is touched, then the folder is checked and created, and
 * numbered names are tried until one can be created exclusively. A file that could not be written
 * in full is removed again.
 */
#include "render/screenshot_file.h"

#include "render/png_encoder.h"

#include "framework/regular_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

namespace vantreval {
namespace {

// More pictures than this in one second means something else is wrong.
constexpr int maxAttempts = 1000;

// Closes the file if the scope is left early; the normal path closes it by hand to see the result.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

// std::tm counts years from 1900 and months from 0, so tm_mon 0 is printed as 01. Attempt 1 adds
// no suffix, while attempt 3 ends in "-3.png".
std::string screenshotFileName(const std::tm& t, int attempt) {
    char name[64];
    std::snprintf(name, sizeof name, "vantreval-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    std::string result = name;
    if (attempt > 1) result += "-" + std::to_string(attempt);
    return result + ".png";
}

std::optional<std::filesystem::path>
writeScreenshot(const std::filesystem::path& dataDirectory, const std::tm& localTime, int width,
                int height, const std::vector<std::uint8_t>& rgb, std::ostream& messages) {
    const std::filesystem::path directory = dataDirectory / "screenshots";
    const std::string png = encodePng(width, height, 3, rgb);
    if (png.empty()) {
        messages << "Screenshot: no picture to save (" << width << " x " << height << ")"
                 << std::endl;
        return std::nullopt;
    }
    // A link is followed; a pipe or a file in the folder's place is named.
    if (const std::string problem = irregularFolderProblem(directory); !problem.empty()) {
        messages << "Screenshot: " << directory.string() << " " << problem << "; not saved"
                 << std::endl;
        return std::nullopt;
    }
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(directory, error);
    if (error) {
        messages << "Screenshot: cannot make " << directory.string() << ": " << error.message()
                 << std::endl;
        return std::nullopt;
    }
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        const std::filesystem::path path = directory / screenshotFileName(localTime, attempt);
        // "x": only a file that did not exist yet, so nothing is overwritten.
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wbx"));
        if (!file) {
            // Only a taken name is worth another attempt; other errors, such as a missing
            // permission, would most likely repeat for each name.
            if (errno == EEXIST) continue;
            messages << "Screenshot: cannot write " << path.string() << ": " << std::strerror(errno)
                     << std::endl;
            return std::nullopt;
        }
        const bool written = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
        // Buffered bytes may reach the disk only on closing, so a full disk can show up here after
        // a complete fwrite. release() gives up ownership first, which prevents a second close,
        // and the close stands first in the condition so that it also happens after a short write.
        if (std::fclose(file.release()) != 0 || !written) {
            messages << "Screenshot: cannot write " << path.string() << ": " << std::strerror(errno)
                     << std::endl;
            std::filesystem::remove(path, error);
            return std::nullopt;
        }
        return path;
    }
    messages << "Screenshot: too many pictures this second in " << directory.string() << std::endl;
    return std::nullopt;
}

} // namespace vantreval
