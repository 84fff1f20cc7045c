#pragma once
// Our debug stream for watching the physics scene from outside the game.
//
// At start-up the game makes ONE connection attempt to a listener on the
// loopback address (port 5425) and gives up after 10 ms; nobody listening is
// normal and stays silent. The game never listens itself. When connected, it
// writes plain text lines, numbers in decimal, fields separated by one space:
//
//   vantreval-physics 1                      first line, format version
//   actor NAME TRIANGLES MINX MINY MINZ MAXX MAXY MAXZ
//                                            once per static actor when it is
//                                            added (bounds in world units)
//   step ELAPSED                             start of each scene step (seconds)
//   controller X Y Z                         capsule centre after the step
//   contact PX PY PZ NX NY NZ                each contact of the last move
//                                            (point and normal)
//   sweep FX FY FZ TX TY TZ FRACTION         each capsule sweep of the last move
//                                            (from, to, hit fraction; 1 = free)
//   end                                      end of the step
//
// Writing never blocks: a listener that falls more than a megabyte behind is
// disconnected, and so is one that closes its end.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantreval {

inline constexpr std::uint16_t debugStreamPort = 5425;

class DebugStream {
public:
    DebugStream() = default;
    DebugStream(const DebugStream&) = delete;
    DebugStream& operator=(const DebugStream&) = delete;
    ~DebugStream();

    // One attempt to reach 127.0.0.1:port; true when connected in time.
    bool connect(std::uint16_t port = debugStreamPort,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(10));
    bool connected() const { return socket_ >= 0; }

    // Queues one line (the line end is added) and sends what the socket takes.
    void writeLine(std::string_view line);
    void flush();
    void close();

private:
    int socket_ = -1;
    std::string pending_;
};

} // namespace vantreval
