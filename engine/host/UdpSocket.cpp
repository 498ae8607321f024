/*
 * Wraps a UDP socket together with a pipe whose only job is to interrupt a waiting receive. The
 * constructor opens both, Bind or Connect sets the addresses, and Receive polls the socket and the
 * pipe's read end at once, so a byte written by Abort wakes it. Failed system calls become
 * NetworkError through Fail. Each descriptor is -1 when not held, and moves and Close rely on that
 * to close it once.
 */
#include "engine/host/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& what, int error = errno) {
    throw NetworkError(what + ": " + std::strerror(error));
}

// The socket calls take the generic address type, so callers pass the real size beside this
// pointer, which is valid only while `a` lives.
const sockaddr* Raw(const SocketAddress& a) { return reinterpret_cast<const sockaddr*>(&a.address); }

}  // namespace

std::uint16_t SocketAddress::Port() const { return ntohs(address.sin_port); }

std::string SocketAddress::ToString() const {
    // Zero-filled so that a failed conversion leaves empty text rather than stray bytes.
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(Port());
}

SocketAddress SocketAddress::Loopback(std::uint16_t port) {
    SocketAddress a;
    a.address.sin_family = AF_INET;
    a.address.sin_port = htons(port);
    a.address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

std::vector<SocketAddress> ResolveHost(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Fixing the socket type keeps the resolver from listing the same address once for each type
    // it supports.
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    // getaddrinfo returns its own error codes, which need gai_strerror rather than strerror.
    if (rc != 0) throw NetworkError("cannot resolve host " + host + ": " + gai_strerror(rc));
    std::vector<SocketAddress> out;
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in)) continue;
        SocketAddress s;
        std::memcpy(&s.address, a->ai_addr, sizeof(sockaddr_in));
        out.push_back(s);
    }
    freeaddrinfo(found);
    if (out.empty()) throw NetworkError("cannot resolve host " + host + ": no IPv4 address");
    return out;
}

UdpSocket::UdpSocket() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd_ < 0) Fail("cannot create a UDP socket");
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Saved first because close may overwrite errno. The descriptor is closed by hand since
        // the destructor does not run when a constructor throws.
        int e = errno;
        ::close(fd_);
        fd_ = -1;
        Fail("cannot create a UDP socket's wake pipe", e);
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
}

UdpSocket::~UdpSocket() { Close(); }

UdpSocket::UdpSocket(UdpSocket&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)),
      wakeRead_(std::exchange(o.wakeRead_, -1)),
      wakeWrite_(std::exchange(o.wakeWrite_, -1)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& o) noexcept {
    if (this != &o) {
        // Releases the descriptors held so far; without the self-assignment test this would close
        // the very ones about to be taken.
        Close();
        fd_ = std::exchange(o.fd_, -1);
        wakeRead_ = std::exchange(o.wakeRead_, -1);
        wakeWrite_ = std::exchange(o.wakeWrite_, -1);
    }
    return *this;
}

void UdpSocket::Bind(const SocketAddress& local) {
    if (::bind(fd_, Raw(local), sizeof local.address) != 0)
        Fail("cannot bind a UDP socket to " + local.ToString());
}

std::uint16_t UdpSocket::LocalPort() const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        Fail("cannot read a UDP socket's port");
    return ntohs(a.sin_port);
}

void UdpSocket::Connect(const SocketAddress& peer) {
    // Connecting a UDP socket sends nothing, so success does not show that the peer exists; a
    // refusal can surface in a later send or receive.
    if (::connect(fd_, Raw(peer), sizeof peer.address) != 0)
        Fail("cannot connect a UDP socket to " + peer.ToString());
}

void UdpSocket::Send(std::span<const std::uint8_t> data) {
    if (::send(fd_, data.data(), data.size(), 0) < 0) Fail("cannot send a UDP datagram");
}

void UdpSocket::SendTo(const SocketAddress& to, std::span<const std::uint8_t> data) {
    if (::sendto(fd_, data.data(), data.size(), 0, Raw(to), sizeof to.address) < 0)
        Fail("cannot send a UDP datagram to " + to.ToString());
}

std::optional<size_t> UdpSocket::Receive(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout,
                                         SocketAddress* from) {
    if (fd_ < 0) throw NetworkError("UDP receive on a closed socket");
    // A fixed deadline keeps retries from stretching the wait: if a signal interrupts a 100 ms
    // wait after 30 ms, the next poll gets about 70.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // A negative value must not reach poll, which would then wait without limit. A time-out of
        // zero still polls once, since the cast rounds tiny negatives to zero.
        if (left.count() < 0) return std::nullopt;
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        int rc = ::poll(fds, 2, static_cast<int>(left.count()));
        if (rc < 0) {
            if (errno == EINTR) continue;
            Fail("UDP receive failed");
        }
        if (rc == 0) return std::nullopt;
        // Tested before the socket, so an abort wins over a waiting datagram. The byte is never
        // read, so later receives on this socket throw as well.
        if (fds[1].revents) throw NetworkError("UDP receive aborted");
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC,
                               reinterpret_cast<sockaddr*>(&peer), &len);
        if (n < 0) {
            // poll can report a datagram that is gone by the time it is read; MSG_DONTWAIT then
            // gives EAGAIN instead of blocking past the deadline.
            if (errno == EAGAIN || errno == EINTR) continue;
            Fail("UDP receive failed");  // e.g. ECONNREFUSED: nobody listens at the connected peer
        }
        if (from) from->address = peer;
        // MSG_TRUNC reports the datagram's full length: 1500 bytes arriving in a 512-byte buffer
        // give n = 1500, and the answer is cut to the 512 actually stored. An empty datagram
        // answers 0, not nullopt.
        return std::min(static_cast<size_t>(n), buffer.size());
    }
}

void UdpSocket::Abort() {
    if (wakeWrite_ >= 0) {
        char byte = 1;
        // The result can be ignored: the pipe is non-blocking, and if it is full it is already
        // readable, so the receiver wakes anyway.
        [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &byte, 1);
    }
}

void UdpSocket::Close() {
    // Each member becomes -1 as it is closed, so a second Close, or the destructor after one, does
    // nothing.
    for (int* fd : {&fd_, &wakeRead_, &wakeWrite_})
        if (*fd >= 0) ::close(std::exchange(*fd, -1));
}

}  // namespace engine
