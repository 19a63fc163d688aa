// Sockets on the loopback address that take whatever comes, for tests that a program sends
// nothing: a TCP listener (connections and their first bytes) and a UDP socket (datagrams),
// watched by a thread of the test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace pgw::test {

// Every connection is accepted and closed at once, and only the first connection's and the first
// datagram's bytes are kept; the counts and those bytes are written by the watching thread and
// read by Heard, both under mutex_.
class LoopbackSockets {
 public:
  LoopbackSockets() {
    // Bound fills tcpPort_ here, before the thread starts, so TcpPort() is ready as soon as the
    // constructor returns.
    tcp_ = Bound(SOCK_STREAM, tcpPort_);
    ::listen(tcp_, 16);
    udp_ = Bound(SOCK_DGRAM, udpPort_);
    // Started last because Watch polls tcp_ and udp_ from its first pass.
    thread_ = std::thread([this] { Watch(); });
  }
  ~LoopbackSockets() {
    // Watch checks stop_ between polls of at most 50 ms, so join waits about that long at most.
    stop_ = true;
    thread_.join();
    ::close(tcp_);
    ::close(udp_);
  }
  LoopbackSockets(const LoopbackSockets&) = delete;
  LoopbackSockets& operator=(const LoopbackSockets&) = delete;

  int TcpPort() const { return tcpPort_; }
  int UdpPort() const { return udpPort_; }

  // What came so far, for a message: empty while nothing came.
  std::string Heard() {
    std::lock_guard lock(mutex_);
    std::string heard;
    // For example, "2 TCP connection(s), the first sending \"abc\", 1 UDP datagram(s), the first
    // \"xyz\"".
    if (connections_ > 0) {
      heard += std::to_string(connections_) + " TCP connection(s), the first sending \"" +
               firstBytes_[0] + "\"";
    }
    if (datagrams_ > 0) {
      heard += (heard.empty() ? "" : ", ") + std::to_string(datagrams_) +
               " UDP datagram(s), the first \"" + firstBytes_[1] + "\"";
    }
    return heard;
  }

 private:
  // The address's port is left at zero, so the kernel picks a free port, and getsockname reads
  // that port back into `port`.
  static int Bound(int type, int& port) {
    const int socket = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return socket;
  }

  // The bytes as text, with anything unprintable as ".".
  static std::string Printable(const char* bytes, ssize_t size) {
    std::string text;
    // At most 80 characters. A negative size from a failed recv gives empty text.
    for (ssize_t i = 0; i < size && i < 80; ++i) {
      text += bytes[i] >= 0x20 && bytes[i] < 0x7f ? bytes[i] : '.';
    }
    return text;
  }

  void Watch() {
    char buffer[2048];
    while (!stop_) {
      pollfd sockets[2] = {{tcp_, POLLIN, 0}, {udp_, POLLIN, 0}};
      if (::poll(sockets, 2, 50) <= 0) continue;
      if (sockets[0].revents & POLLIN) {
        const int client = ::accept(tcp_, nullptr, nullptr);
        if (client >= 0) {
          pollfd reading{client, POLLIN, 0};
          // A connection that sends nothing within 500 ms still counts, with empty first bytes.
          const ssize_t got =
              ::poll(&reading, 1, 500) > 0 ? ::recv(client, buffer, sizeof buffer, 0) : 0;
          ::close(client);
          std::lock_guard lock(mutex_);
          // The post-increment means only the first connection's bytes are stored; later ones only
          // add to the count.
          if (connections_++ == 0) firstBytes_[0] = Printable(buffer, got);
        }
      }
      if (sockets[1].revents & POLLIN) {
        const ssize_t got = ::recv(udp_, buffer, sizeof buffer, 0);
        std::lock_guard lock(mutex_);
        if (datagrams_++ == 0) firstBytes_[1] = Printable(buffer, got);
      }
    }
  }

  int tcp_ = -1, udp_ = -1;
  int tcpPort_ = 0, udpPort_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  int connections_ = 0, datagrams_ = 0;
  // Index 0 holds the first TCP bytes, index 1 the first UDP datagram.
  std::string firstBytes_[2];
};

}  // namespace pgw::test
