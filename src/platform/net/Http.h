#pragma once

// HTTP GET on a worker thread (libcurl). Only http: and https: addresses are fetched; every
// request has a time-out and a cap on the body. A timed sequence waits for one with
// `co_await request`; other code polls `done()`.
//
//   auto req = net::get(url, {.timeoutSeconds = 10, .maxBytes = 256 * 1024});
//   const net::HttpResult& r = co_await *req;
//   if (r.ok()) use(r.body);

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Routine.h"

namespace mw::net {

// A timeout in whole milliseconds, held within 1 ms and a day whatever the seconds given.
long timeoutMillis(double seconds);

struct HttpOptions {
    double timeoutSeconds = 10;
    size_t maxBytes = 1024 * 1024;
};

struct HttpResult {
    long status = 0;    // the HTTP status, 0 when no answer came
    std::string body;   // empty on error
    std::string error;  // "" on success
    bool ok() const { return error.empty(); }
};

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
  public:
    const std::string& url() const { return url_; }
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Valid once done().
    const HttpResult& result() const { return result_; }
    // Asks the worker to give up; the request then ends with an error.
    void cancel() { cancelled_.store(true); }

    struct Awaiter {
        std::shared_ptr<HttpRequest> req;
        WaitAwaiter wait;
        bool await_ready() const noexcept { return req->done(); }
        void await_suspend(Routine::Handle h) noexcept { wait.await_suspend(h); }
        const HttpResult& await_resume() const noexcept { return req->result(); }
    };
    Awaiter operator co_await();

  private:
    friend std::shared_ptr<HttpRequest> get(const std::string&, const HttpOptions&);
    friend struct Worker;
    std::string url_;
    HttpOptions options_;
    HttpResult result_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
};

// Starts a GET. A refused address (not http/https) gives a request that is already done
// with an error.
std::shared_ptr<HttpRequest> get(const std::string& url, const HttpOptions& options = {});

// True for http:// and https:// addresses (case-insensitive scheme).
bool isWebAddress(const std::string& url);

// Whether a network is there to try. On the desktop: an interface other than loopback is up.
// Tests pin it with setReachable.
bool reachable();
void setReachable(std::optional<bool> pinned);

// Blocks until every running request has ended (tests, shutdown).
void waitForAll();

}  // namespace mw::net
