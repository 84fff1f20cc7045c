// What a player's mistake, a sync tool or a file manager can leave in the
// place of a file the game reads, in runs of the real game: a directory, a
// named pipe, a link to nothing, an unreadable file, a device and a sparse
// gigabyte. A start names each such file on one line and plays on as if it
// were missing; a replay named on the command line ends with status 2. None
// may crash, hang or read its way through the machine's memory.
#include "support/child_process.h"
#include "support/game_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace vantreval::testing;

struct HostileFile {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string words; // what the line says the file is
};

void PrintTo(const HostileFile& c, std::ostream* out) {
    *out << c.name;
}

std::vector<HostileFile> hostileFiles() {
    return {
        {"Directory", [](const fs::path& p) { fs::create_directories(p); },
         "is a directory, not a file"},
        {"NamedPipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
         "is a named pipe, not a file"},
        {"LinkToNothing", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); },
         ".gone, which does not exist"},
        {"UnreadableFile",
         [](const fs::path& p) {
             std::ofstream(p) << "[records]\n";
             fs::permissions(p, fs::perms::none);
         },
         "cannot be opened (Permission denied)"},
        {"LinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is a character device, not a file"},
        {"SparseGigabyte",
         [](const fs::path& p) {
             std::ofstream(p).close();
             fs::resize_file(p, std::uintmax_t{1} << 30);
         },
         "is 1073741824 bytes, more than"},
    };
}

class PlayerFiles : public ::testing::TestWithParam<HostileFile> {
protected:
    void SetUp() override {
        if (GetParam().name == "UnreadableFile" && ::geteuid() == 0)
            GTEST_SKIP() << "running as root, which reads any file whatever its mode";
        scratch.writeSettings("[window]\nwidth = 320\nheight = 180\n",
                              "[quality]\nprofile = low\nshadow_map_width = 512\n"
                              "shadow_map_height = 512\nbloom_passes = 1\n");
    }

    // `path` made hostile, its folder made first.
    fs::path hostile(const fs::path& path) const {
        fs::create_directories(path.parent_path());
        GetParam().make(path);
        return path;
    }

    // The lines of `output` that name `path`.
    static std::vector<std::string> linesNaming(const std::string& output, const fs::path& path) {
        std::vector<std::string> found;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (line.find(path.string()) != std::string::npos) found.push_back(line);
        return found;
    }

    void expectOneLine(const ChildResult& run, const fs::path& path, const std::string& says) {
        const std::vector<std::string> lines = linesNaming(run.output, path);
        ASSERT_EQ(lines.size(), 1u) << run.output;
        EXPECT_NE(lines[0].find(GetParam().words), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(says), std::string::npos) << lines[0];
    }

    static void report(const char* what, const ChildResult& run) {
        std::cout << what << ": peak " << run.peakKilobytes / 1024 << " MiB" << std::endl;
        ::testing::Test::RecordProperty(std::string(what) + "PeakKilobytes",
                                        std::to_string(run.peakKilobytes));
    }

    GameTree scratch;
    fs::path data = scratch.tree.path() / "data";
    std::vector<std::string> environment{
        "XDG_DATA_HOME=" + data.string(),
        "XDG_CONFIG_HOME=" + (scratch.tree.path() / "config").string(),
        "XDG_STATE_HOME=" + (scratch.tree.path() / "state").string()};
};

TEST_P(PlayerFiles, AStartNamesEachOnOneLineAndPlaysOn) {
    const fs::path bestRun = hostile(data / "vantreval/replays/best.replay");
    const fs::path records = hostile(data / "vantreval/records.ini");
    const fs::path overlay = hostile(scratch.tree.path() / "config/vantreval/window.ini");
    const fs::path crashMarker = hostile(scratch.tree.path() / "state/vantreval/last-crash");

    const ChildResult run = scratch.playAndEscape({}, 0s, environment, {}, 60s);
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.signal, 0) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    expectOneLine(run, bestRun, "; no ghost.");
    expectOneLine(run, records, "; starting without records.");
    expectOneLine(run, overlay, "; the shipped values stay");
    expectOneLine(run, crashMarker, "; ignored");
    // The window's size came from the shipped file, as without the overlay.
    EXPECT_EQ(run.output.find("User settings: [window]"), std::string::npos) << run.output;
    report("start", run);
}

TEST_P(PlayerFiles, AReplayOnTheCommandLineIsRefusedWithStatusTwo) {
    const fs::path file = hostile(scratch.tree.path() / "named.replay");
    for (const char* option : {"--replay", "--verify-replay"}) {
        SCOPED_TRACE(option);
        // No window is needed for the refusal: a hang would show as the timeout.
        const ChildResult run = runChild(scratch.game, {option, file.string()}, scratch.tree.path(),
                                         30s, {}, environment);
        EXPECT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.signal, 0) << run.output;
        EXPECT_EQ(run.exitStatus, 2) << run.output;
        expectOneLine(run, file, "The replay " + file.string() + " ");
        // Far below the gigabyte a read of the sparse file (or of /dev/zero) takes.
        EXPECT_LT(run.peakKilobytes, 256 * 1024);
        report(option, run);
    }
}

INSTANTIATE_TEST_SUITE_P(InTheFilesPlace, PlayerFiles, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& info) { return info.param.name; });

} // namespace
