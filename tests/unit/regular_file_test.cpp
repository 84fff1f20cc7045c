// The one reader of players' files and assets against whatever can stand in
// a file's place: only a regular file of a bounded size is read, anything
// else is one short description, and nothing blocks or reads without end.
#include "framework/regular_file.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vantreval::FileReading;
using vantreval::irregularFolderProblem;
using vantreval::readRegularFile;
using vantreval::testing::TempTree;
using Outcome = FileReading::Outcome;

// The table below spells this number out in its expected text ("at most 1000", "1001 bytes"), so a
// new limit means new strings there too.
constexpr std::uintmax_t limit = 1000;

// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete before a reader opens it. Binary mode keeps the byte count exact, which the size cases
// depend on.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A socket bound at `path`, kept open for the test.
struct BoundSocket {
    // Initialised before the constructor's body runs, so bind() already has a descriptor to work
    // on.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    explicit BoundSocket(const fs::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed array: snprintf cuts a longer path to fit and still ends it with a
        // null.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // Closing releases the descriptor only; the name that bind() made stays in the folder until it
    // is unlinked.
    ~BoundSocket() { ::close(fd); }
};

TEST(RegularFile, OnlyARegularFileOfItsKindsSizeIsRead) {
    struct Case {
        const char* name;
        // Puts the thing under test at the given path, or leaves the path empty for the missing
        // case.
        std::function<void(const fs::path&)> make;
        Outcome outcome;
        // Bytes read must match this whole, while a problem need only contain it. An empty string
        // is found in any problem, so the "nothing" case really checks its outcome and its empty
        // bytes.
        std::string words; // the problem, or the bytes read
    };
    const Case cases[] = {
        {"a small file", [](const fs::path& p) { writeFile(p, "abc"); }, Outcome::read, "abc"},
        {"an empty file", [](const fs::path& p) { writeFile(p, ""); }, Outcome::read, ""},
        {"a file of exactly the limit",
         [](const fs::path& p) { writeFile(p, std::string(limit, 'x')); }, Outcome::read,
         std::string(limit, 'x')},
        {"a link to a file",
         [](const fs::path& p) {
             // The target lies beside the link under another name, so the path handed to the
             // reader is the link itself.
             writeFile(p.string() + ".real", "linked");
             fs::create_symlink(p.string() + ".real", p);
         },
         Outcome::read, "linked"},
        {"nothing", [](const fs::path&) {}, Outcome::missing, ""},
        {"a file one byte too large",
         [](const fs::path& p) { writeFile(p, std::string(limit + 1, 'x')); }, Outcome::refused,
         "is 1001 bytes, more than a test file can be (at most 1000)"},
        {"a sparse gigabyte",
         [](const fs::path& p) {
             // resize_file needs an existing file. Growing it from empty to 1 << 30 gives a size
             // of 1073741824 without writing those bytes, so the case stays cheap where the file
             // system supports holes.
             writeFile(p, "");
             fs::resize_file(p, std::uintmax_t{1} << 30);
         },
         Outcome::refused, "is 1073741824 bytes, more than a test file can be"},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, Outcome::refused,
         "is a directory, not a file"},
        {"a named pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, Outcome::refused,
         "is a named pipe, not a file"},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         Outcome::refused, "is a character device, not a file"},
        {"a link to nothing",
         [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); }, Outcome::refused,
         ".gone, which does not exist"},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p, p); }, Outcome::refused,
         "is a link that leads round in a circle"},
    };
    // A new tree for each case leaves the name "file" free for the next maker.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempTree tree;
        const fs::path path = tree.path() / "file";
        c.make(path);
        const FileReading reading = readRegularFile(path, limit, "a test file");
        EXPECT_EQ(reading.outcome, c.outcome);
        if (c.outcome == Outcome::read) {
            EXPECT_EQ(reading.bytes, c.words);
        } else {
            EXPECT_NE(reading.problem.find(c.words), std::string::npos) << reading.problem;
            // A refusal hands over no bytes, not even a first part of an oversized file.
            EXPECT_EQ(reading.bytes, "");
        }
    }
}

TEST(RegularFile, ASocketAndAnUnreadableFileAreNamedNotRead) {
    const TempTree tree;
    // Declared after the tree, so it is destroyed first and the socket is closed before the tree
    // goes.
    const BoundSocket socket(tree.path() / "socket");
    EXPECT_EQ(readRegularFile(tree.path() / "socket", limit, "a test file").problem,
              "is a socket, not a file");
    // Root reads a file whatever its mode says; the rest of the case needs a
    // user that cannot.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, which reads any file";
    const std::string locked = tree.write("locked", "secret");
    // The mode is dropped only after the contents are written; opening the file then fails with
    // EACCES, whose system text is expected in the brackets below.
    fs::permissions(locked, fs::perms::none);
    const FileReading reading = readRegularFile(locked, limit, "a test file");
    EXPECT_EQ(reading.outcome, Outcome::refused);
    EXPECT_EQ(reading.problem, "cannot be opened (Permission denied)");
}

// An empty string means no problem. A path with nothing at it passes just as a real folder does,
// and other kinds are named by what they are.
TEST(RegularFile, AFolderToWriteIntoIsAFolderOrNothing) {
    const TempTree tree;
    tree.makeDirectory("folder");
    tree.write("file", "");
    ::mkfifo(tree.file("pipe").c_str(), 0600);
    EXPECT_EQ(irregularFolderProblem(tree.path() / "folder"), "");
    EXPECT_EQ(irregularFolderProblem(tree.path() / "none"), "");
    EXPECT_EQ(irregularFolderProblem(tree.path() / "file"), "is a file, not a folder");
    EXPECT_EQ(irregularFolderProblem(tree.path() / "pipe"), "is a named pipe, not a folder");
}

} // namespace
