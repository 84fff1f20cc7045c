/*
 * Sends text lines to a loopback listener over a non-blocking socket. writeLine only queues into
 * pending_, and nothing leaves until flush hands the queue to the socket. A socket_ of -1 means
 * disconnected: a failed send or an overfull queue ends there through close, and later writes and
 * flushes do nothing.
 */
#include "physics/debug_stream.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantreval {

namespace {
constexpr std::size_t maxPendingBytes = 1 << 20;
}

DebugStream::~DebugStream() {
    close();
}

bool DebugStream::connect(std::uint16_t port, std::chrono::milliseconds timeout) {
    close();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (result != 0 && errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        // A failed connection also makes the socket ready, so SO_ERROR has to confirm success.
        if (::poll(&waiting, 1, static_cast<int>(timeout.count())) == 1 &&
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            result = 0;
    }
    if (result != 0) {
        ::close(fd);
        return false;
    }
    socket_ = fd;
    writeLine("vantreval-physics 1");
    flush();
    return connected();
}

void DebugStream::writeLine(std::string_view line) {
    if (!connected()) return;
    pending_.append(line);
    pending_.push_back('\n');
    // Exactly 1,048,576 waiting bytes are kept; one more drops the listener and the queue.
    if (pending_.size() > maxPendingBytes) close();
}

void DebugStream::flush() {
    while (connected() && !pending_.empty()) {
        // With MSG_NOSIGNAL a departed listener gives an error return, where SIGPIPE would by
        // default end the game.
        ssize_t sent = ::send(socket_, pending_.data(), pending_.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            pending_.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return; // the rest goes with the next flush
        } else {
            close();
        }
    }
}

void DebugStream::close() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    pending_.clear();
}

} // namespace vantreval
