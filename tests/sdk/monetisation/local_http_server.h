/*
 * Answers HTTP requests from a fixed map of paths, so a download under test runs over a real
 * socket without leaving the machine. The constructor binds and listens before it starts the
 * thread, so Url gives a reachable address as soon as the object exists. The thread takes one
 * connection at a time, looks up its path and closes it after one answer. The map stays unchanged
 * after construction and the stop flag is atomic, so no lock is needed.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the download tests: each path answers with a fixed
// status and body. It serves on its own thread until destroyed and stops by itself after a
// bounded number of requests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace testhttp {

class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  explicit LocalHttpServer(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    // Join before closing: Serve polls and accepts on fd_ until it returns.
    thread_.join();
    ::close(fd_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    for (int served = 0; served < 64 && !stop_;) {
      pollfd p{fd_, POLLIN, 0};
      // The 50 ms timeout lets an idle loop notice stop_. A timeout does not count towards the 64
      // requests.
      if (::poll(&p, 1, 50) <= 0) continue;
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      ++served;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      std::string path = "/";
      auto start = request.find(' ');
      auto end = request.find(' ', start + 1);
      // For "GET /ad.txt HTTP/1.1" the spaces are at 3 and 11, which gives the 7 characters
      // "/ad.txt". A request without two spaces keeps "/".
      if (start != std::string::npos && end != std::string::npos)
        path = request.substr(start + 1, end - start - 1);
      auto it = answers_.find(path);
      Answer a = it != answers_.end() ? it->second : Answer{404, "not found"};
      std::string head =
          "HTTP/1.1 " + std::to_string(a.status) + (a.status == 200 ? " OK" : " Not Found") +
          "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(a.body.size()) +
          "\r\nConnection: close\r\n\r\n";
      SendAll(client, head);
      SendAll(client, a.body);
      ::close(client);
    }
  }
  static void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
      // could end the test process.
      ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client went away (an aborted oversize transfer)
      sent += static_cast<std::size_t>(n);
    }
  }

  std::map<std::string, Answer> answers_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testhttp
