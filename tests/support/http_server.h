// A small web server on the loopback address for the show's tests, in a thread of the
// test: pages in colours, error answers, a redirect, and an address that never answers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pgw::test {

class HttpServer {
 public:
  // What the server answers at a path ("/red"): a status line's code and reason, the
  // headers after Content-Length and Connection, and the body.
  struct Answer {
    std::string status = "200 OK";
    std::string headers;
    std::string body;
  };

  HttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HttpServer() {
    stop_ = true;
    thread_.join();
    for (int held : held_) ::close(held);
    ::close(listener_);
  }
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The address of `path` on this server.
  std::string Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Answers `path` so from now on. A path without an answer gets 404 with an empty body;
  // the path "/hang" is taken and never answered.
  void Set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
  }
  // How many requests for `path` came so far.
  int Requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(answered_[path].size());
  }
  // When the server answered each of them (took it, for "/hang").
  std::vector<std::chrono::steady_clock::time_point> AnswerTimes(const std::string& path) {
    std::lock_guard lock(mutex_);
    return answered_[path];
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd listening{listener_, POLLIN, 0};
      if (::poll(&listening, 1, 50) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      const std::string path = RequestPath(client);
      Answer answer{"404 Not Found", "", ""};
      {
        std::lock_guard lock(mutex_);
        if (auto found = answers_.find(path); found != answers_.end()) answer = found->second;
      }
      if (path == "/hang") {
        held_.push_back(client);
        Answered(path);
        continue;
      }
      const std::string reply =
          "HTTP/1.1 " + answer.status +
          "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(answer.body.size()) +
          "\r\nConnection: close\r\n" + answer.headers + "\r\n" + answer.body;
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(client);
      Answered(path);
    }
  }

  void Answered(const std::string& path) {
    std::lock_guard lock(mutex_);
    answered_[path].push_back(std::chrono::steady_clock::now());
  }

  // The path of the request line, read up to the end of the headers.
  static std::string RequestPath(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd reading{client, POLLIN, 0};
      if (::poll(&reading, 1, 2000) <= 0) break;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t start = request.find(' ');
    const std::size_t end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return {};
    return request.substr(start + 1, end - start - 1);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::vector<std::chrono::steady_clock::time_point>> answered_;
  std::vector<int> held_;
};

}  // namespace pgw::test
