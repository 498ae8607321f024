#pragma once
// IPv4 UDP sockets with receive time-outs, and host name resolution (getaddrinfo).
// A socket is used by one thread at a time, except Abort(), which any thread may call to
// wake a receive that is waiting.
#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A failed socket call or name resolution; the message names the call, the address and the reason.
struct NetworkError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SocketAddress {
    sockaddr_in address{};
    std::uint16_t Port() const;
    std::string ToString() const;  // "127.0.0.1:123"
    static SocketAddress Loopback(std::uint16_t port);
};

// Every IPv4 address of `host` ("pool.ntp.org", "127.0.0.1") for UDP on `port`, in the
// resolver's order. Throws NetworkError naming the host when it cannot be resolved.
std::vector<SocketAddress> ResolveHost(const std::string& host, std::uint16_t port);

class UdpSocket {
public:
    UdpSocket();  // throws NetworkError when no socket can be made
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Port 0 takes a free port; LocalPort() tells which.
    void Bind(const SocketAddress& local);
    std::uint16_t LocalPort() const;
    // Fixes the peer: Send() goes there, and only its datagrams are received.
    void Connect(const SocketAddress& peer);

    void Send(std::span<const std::uint8_t> data);
    void SendTo(const SocketAddress& to, std::span<const std::uint8_t> data);
    // Waits up to `timeout` for one datagram and copies it into `buffer` (a longer datagram is
    // cut). Answers its length, or nullopt when the time ran out. Throws NetworkError on a
    // socket error, and when Abort() was called.
    std::optional<size_t> Receive(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout,
                                  SocketAddress* from = nullptr);

    // Wakes a waiting Receive (which then throws) and refuses further use; any thread.
    void Abort();
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    int wakeRead_ = -1, wakeWrite_ = -1;  // a pipe that Abort() writes to
};

}  // namespace engine
