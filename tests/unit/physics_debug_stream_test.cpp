/*
 * Exercises the physics debug stream over real loopback sockets. A test opens a Listener, passes
 * its port to the world or to a DebugStream, accepts the connection and picks the received text
 * apart by the first word of each line. The listener must be listening before the world is
 * initialised; accepting can wait until afterwards on the same thread, because the kernel
 * completes the connection from the backlog. The remaining tests cover a port nobody listens on, a
 * peer that never answers and a peer that goes away.
 */
#include "physics/physics_world.h"
#include "fixtures/physics_test_level.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace vantreval {
namespace {

using Clock = std::chrono::steady_clock;

// A listening socket on the loopback address; port 0 picks a free one.
class Listener {
public:
    explicit Listener(std::uint16_t port = 0, int backlog = 4) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Failures are not thrown but kept in bound_, so a test has to check bound() before
        // relying on the port.
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, backlog) == 0;
        // Asks the kernel for the address actually bound; with port 0 requested, this is the only
        // way to learn which port was chosen.
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() {
        if (client_ >= 0) ::close(client_);
        ::close(fd_);
    }
    bool bound() const { return bound_; }
    std::uint16_t port() const { return port_; }
    // Waits at most one second, so a connection that never comes yields false rather than blocking
    // the test run.
    bool accept() {
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, 1000) != 1) return false;
        client_ = ::accept(fd_, nullptr, nullptr);
        return client_ >= 0;
    }
    void dropClient() {
        ::close(client_);
        // Marks the descriptor as gone so that the destructor does not close it a second time.
        client_ = -1;
    }
    // Reads until `last` has arrived as a whole line (or a second passes).
    std::string readUntil(const std::string& last) {
        auto deadline = Clock::now() + std::chrono::seconds(1);
        // The newline on both sides makes this match a whole line only: "end" is not found inside
        // a longer word. A line at the very start of the buffer has no newline before it and does
        // not match.
        while (received_.find("\n" + last + "\n") == std::string::npos && Clock::now() < deadline) {
            // Polling in slices of 50 ms lets the loop look at the deadline again even when
            // nothing arrives.
            pollfd waiting{client_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) != 1) continue;
            char buffer[4096];
            ssize_t n = ::read(client_, buffer, sizeof buffer);
            // Zero means the peer closed the connection and a negative value an error; either way
            // the text gathered so far is returned.
            if (n <= 0) break;
            received_.append(buffer, static_cast<std::size_t>(n));
        }
        // Hands over everything received, including text after the awaited line, and leaves the
        // buffer empty for the next call.
        std::string all = received_;
        received_.clear();
        return all;
    }

private:
    int fd_ = -1;
    int client_ = -1;
    bool bound_ = false;
    std::uint16_t port_ = 0;
    std::string received_;
};

// The word must be followed by a blank or fill the line, so "step 0.25" does not pick up "step
// 0.255".
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& word) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(word + " ", 0) == 0 || line == word) lines.push_back(line);
    return lines;
}

TEST(PhysicsDebugStream, ListenerReceivesActorsOnceAndEveryStep) {
    Listener listener;
    ASSERT_TRUE(listener.bound());
    PhysicsWorld world;
    world.initialise(listener.port());
    ASSERT_TRUE(listener.accept());
    ASSERT_TRUE(world.debugStream().connected());
    PhysicsScene& scene = *world.scene();

    testing::MeshData floor;
    floor.box({-5, -1, -5}, {5, 0, 5});
    scene.addStaticActor(cookTriangleMesh(floor.positions, floor.indices), "floor mesh 0", 0.5f,
                         0.1f);
    // The name arrives with its blanks turned into underscores. The 12 agrees with the box's six
    // faces of two triangles each, and the box's two corners follow.
    std::string text = listener.readUntil("actor floor_mesh_0 12 -5 -1 -5 5 0 5");
    EXPECT_EQ(text.rfind("vantreval-physics 1\n", 0), 0u) << text;
    EXPECT_EQ(linesStartingWith(text, "actor").size(), 1u) << text;

    CapsuleControllerDesc desc;
    desc.position = {0, 1.6, 0};
    CharacterController* controller = scene.createController(desc);
    for (int step = 0; step < 3; ++step) {
        controller->move({0.1f, -0.2f, 0}, 0.001f, 0.25f);
        scene.simulate(0.25f);
        scene.fetchResults(true);
    }
    text = listener.readUntil("end");
    // A read stops at the first "end" it sees and may hold one, two or all three steps, depending
    // on how the bytes arrive. Two more reads are therefore enough to collect the rest.
    for (int more = 0; more < 2 && linesStartingWith(text, "end").size() < 3; ++more)
        text += listener.readUntil("end");
    EXPECT_EQ(linesStartingWith(text, "step 0.25").size(), 3u) << text;
    EXPECT_EQ(linesStartingWith(text, "end").size(), 3u) << text;
    // The floor was announced in the text already taken above, so the steps must not repeat it.
    EXPECT_TRUE(linesStartingWith(text, "actor").empty()) << text;
    auto positions = linesStartingWith(text, "controller");
    ASSERT_EQ(positions.size(), 3u) << text;
    glm::dvec3 last = controller->position();
    // Skips "controller ", which is 11 characters; the sweep line below drops the 6 of "sweep " in
    // the same way.
    std::istringstream lastLine(positions.back().substr(11));
    glm::dvec3 streamed;
    lastLine >> streamed.x >> streamed.y >> streamed.z;
    EXPECT_NEAR(glm::length(streamed - last), 0.0, 1e-6) << positions.back();
    EXPECT_FALSE(linesStartingWith(text, "contact").empty()) << text; // standing on the floor
    auto sweeps = linesStartingWith(text, "sweep");
    ASSERT_FALSE(sweeps.empty()) << text;
    std::istringstream sweep(sweeps.front().substr(6));
    float values[7] = {};
    for (float& v : values)
        sweep >> v;
    // A failed stream would mean that fewer than seven numbers followed the word.
    EXPECT_FALSE(sweep.fail()) << sweeps.front();
    EXPECT_GE(values[6], 0.0f);
    EXPECT_LE(values[6], 1.0f);
}

TEST(PhysicsDebugStream, ConnectsOnTheGamesPortByDefault) {
    Listener listener(debugStreamPort);
    // This port is fixed, so another program may hold it; that says nothing about the code under
    // test and skips the test.
    if (!listener.bound()) GTEST_SKIP() << "port 5425 is in use on this machine";
    PhysicsWorld world;
    world.initialise();
    EXPECT_TRUE(listener.accept());
    EXPECT_TRUE(world.debugStream().connected());
}

TEST(PhysicsDebugStream, NobodyListeningIsQuietAndQuick) {
    std::uint16_t freePort;
    {
        // Borrows a free port and releases it at the end of the block, leaving a number on which
        // nobody is listening.
        Listener probe;
        freePort = probe.port();
    }
    PhysicsWorld world;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto start = Clock::now();
    world.initialise(freePort);
    auto took = Clock::now() - start;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(world.debugStream().connected());
    ASSERT_NE(world.scene(), nullptr);
    EXPECT_LT(took, std::chrono::milliseconds(500));
    world.scene()->simulate(0.0f); // steps fine without a listener
    EXPECT_TRUE(world.scene()->fetchResults(true));
}

TEST(PhysicsDebugStream, GivesUpOnAListenerThatDoesNotAnswerInTime) {
    // A listener whose accept queue is full leaves further connections hanging;
    // fill it until a connection attempt hangs.
    Listener listener(0, 0);
    ASSERT_TRUE(listener.bound());
    std::vector<int> queued;
    bool hanging = false;
    for (int i = 0; i < 16 && !hanging; ++i) {
        // Non-blocking, so connect returns at once and the poll below decides whether the attempt
        // completed.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(listener.port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        pollfd waiting{fd, POLLOUT, 0};
        // A finished connection is writable straight away; a poll that returns 0 after 100 ms
        // means that the attempt is still pending.
        hanging = ::poll(&waiting, 1, 100) == 0;
        // The sockets stay open until the timed attempt is over, since closing them earlier could
        // make room in the queue.
        queued.push_back(fd);
    }
    if (!hanging) {
        for (int fd : queued)
            ::close(fd);
        GTEST_SKIP() << "this kernel completes every loopback connection";
    }
    DebugStream stream;
    auto start = Clock::now();
    bool connected = stream.connect(listener.port());
    auto took = Clock::now() - start;
    for (int fd : queued)
        ::close(fd);
    EXPECT_FALSE(connected);
    // The lower bound shows that the stream really waited for an answer, the upper one that it did
    // not wait long.
    EXPECT_GE(took, std::chrono::milliseconds(9));
    EXPECT_LT(took, std::chrono::milliseconds(500));
}

TEST(PhysicsDebugStream, ListenerGoingAwayEndsTheStreamWithoutHarm) {
    Listener listener;
    PhysicsWorld world;
    world.initialise(listener.port());
    ASSERT_TRUE(listener.accept());
    listener.dropClient();
    // The first write after the peer closes can still succeed, as the kernel merely queues it; a
    // later one fails once the reset has come back. Hence up to 50 steps with a short pause after
    // each.
    for (int i = 0; i < 50 && world.debugStream().connected(); ++i) {
        world.scene()->simulate(0.01f);
        world.scene()->fetchResults(true);
        ::usleep(1000);
    }
    EXPECT_FALSE(world.debugStream().connected());
}

} // namespace
} // namespace vantreval
