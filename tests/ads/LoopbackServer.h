/*
 * Gives the tests a real HTTP peer whose answers they choose. The constructor opens the socket and
 * starts the thread, where serve() accepts a connection and answer() reads the request, copies the
 * matching route and writes it out through sendAll(). The test's thread may add routes meanwhile,
 * as mutex_ guards the table. The request count and the stop flag are atomic, and the other values
 * the thread reads are set before it starts. Waits are cut into steps of at most 50 ms, so
 * stopping() is asked often.
 */
#pragma once

// A tiny HTTP server for tests, on 127.0.0.1 only: one thread answers GET requests from a
// table of routes, one connection at a time. It serves a bounded number of requests, stops
// by itself after a time limit, and at once when destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace mw::test {

class LoopbackServer {
  public:
    // Tests fill this by position, as in {200, "", 50u << 20}, so the order of the fields matters.
    struct Route {
        int status = 200;
        std::string body;
        size_t endlessBytes = 0;  // > 0: claims and sends this many bytes of filler instead
        double delaySeconds = 0;  // waits before answering
        std::string headers;      // more header lines, each ending in \r\n
    };

    // When bind or listen fails, port_ stays 0 and no thread starts. Tests therefore ask up()
    // before they use url().
    explicit LoopbackServer(int maxRequests = 32, double lifeSeconds = 30) : maxRequests_(maxRequests) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so test programs running side by side do not
        // collide. The number is read back below.
        a.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        deadline_ = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(lifeSeconds));
        thread_ = std::thread([this] { serve(); });
    }
    // The thread must be joined before the socket is closed, since it may still be polling it.
    // After a failed constructor there is no thread to join.
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }

    void route(const std::string& path, Route r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Counts accepted connections, including those answered with 404.
    int served() const { return served_; }
    bool up() const { return port_ != 0; }

  private:
    bool stopping() const { return stop_ || std::chrono::steady_clock::now() > deadline_; }

    // Sleeps in small steps so that a stop is not kept waiting.
    void pause(double seconds) const {
        auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
        while (!stopping() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    bool sendAll(int c, const char* p, size_t n) const {
        while (n > 0 && !stopping()) {
            pollfd w{c, POLLOUT, 0};
            if (::poll(&w, 1, 50) <= 0) continue;
            // A client may hang up early, as one does on an oversized body. MSG_NOSIGNAL turns
            // that into an error here instead of a SIGPIPE that would end the test program.
            ssize_t k = ::send(c, p, n, MSG_NOSIGNAL);
            if (k <= 0) return false;
            p += k;
            n -= static_cast<size_t>(k);
        }
        return n == 0;
    }

    void answer(int c) {
        std::string request;
        char buf[2048];
        // Reads up to the blank line that ends the headers. A request body is not looked at.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !stopping()) {
            pollfd r{c, POLLIN, 0};
            if (::poll(&r, 1, 50) <= 0) continue;
            ssize_t k = ::recv(c, buf, sizeof buf, 0);
            if (k <= 0) return;
            request.append(buf, static_cast<size_t>(k));
        }
        std::string path = "/";
        // In "GET /feed HTTP/1.1" the spaces are at 3 and 9, so 5 characters from 4 give "/feed".
        // A query would stay part of the key.
        if (auto sp = request.find(' '); sp != std::string::npos)
            path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
        Route route{404, "not here", 0, 0, ""};
        {
            // The route is copied so that the lock is not held during the delay and the sending.
            std::lock_guard lock(mutex_);
            if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
        }
        pause(route.delaySeconds);
        if (stopping()) return;
        size_t length = route.endlessBytes ? route.endlessBytes : route.body.size();
        std::string head = "HTTP/1.1 " + std::to_string(route.status) +
                           " X\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n" +
                           route.headers + "\r\n";
        if (!sendAll(c, head.data(), head.size())) return;
        if (!route.endlessBytes) {
            sendAll(c, route.body.data(), route.body.size());
            return;
        }
        // The body is sent in 64 KiB pieces, 800 of them for 50 MiB, so it is never held in memory
        // whole.
        std::string filler(64 * 1024, 'x');
        for (size_t sent = 0; sent < length && !stopping(); sent += filler.size())
            if (!sendAll(c, filler.data(), std::min(filler.size(), length - sent))) return;
    }

    void serve() {
        while (!stopping() && served_ < maxRequests_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++served_;
            answer(c);
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    int maxRequests_;
    std::atomic<int> served_{0};
    std::atomic<bool> stop_{false};
    std::chrono::steady_clock::time_point deadline_;
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::thread thread_;
};

}  // namespace mw::test
