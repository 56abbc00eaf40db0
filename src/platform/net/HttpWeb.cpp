#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/net/Http.h"

// HTTP GET through the browser's fetch: the same caps and time-outs as the desktop's libcurl
// worker, the answer arriving on the main thread between frames.

namespace mw::net {

struct Worker {
    static void start(const std::shared_ptr<HttpRequest>& req) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned>(std::max(1.0, req->options_.timeoutSeconds * 1000));
        // The fetch holds its request until one of the callbacks below lets go of it.
        attr.userData = new std::shared_ptr<HttpRequest>(req);
        attr.onsuccess = &Worker::finished;
        attr.onerror = &Worker::finished;
        attr.onprogress = &Worker::progress;
        emscripten_fetch(&attr, req->url_.c_str());
    }

    static HttpRequest& of(emscripten_fetch_t* f) {
        return **static_cast<std::shared_ptr<HttpRequest>*>(f->userData);
    }

    // Over the cap or cancelled: give up while the answer is still coming.
    static void progress(emscripten_fetch_t* f) {
        if (!f->userData) return;
        HttpRequest& req = of(f);
        const bool tooBig =
            f->totalBytes > req.options_.maxBytes || f->dataOffset + f->numBytes > req.options_.maxBytes;
        if (!tooBig && !req.cancelled_.load()) return;
        req.result_.error =
            tooBig ? "the answer is larger than " + std::to_string(req.options_.maxBytes) + " bytes"
                   : "cancelled";
        finish(f);
    }

    static void finished(emscripten_fetch_t* f) {
        if (!f->userData) return;  // given up on in progress()
        HttpRequest& req = of(f);
        HttpResult& r = req.result_;
        r.status = f->status;
        if (!r.error.empty()) {
        } else if (req.cancelled_.load()) {
            r.error = "cancelled";
        } else if (f->status == 0) {
            r.error = "no answer (offline, refused or timed out)";
        } else if (f->status >= 400) {
            r.error = "HTTP " + std::to_string(f->status);
        } else if (f->numBytes > req.options_.maxBytes) {
            r.error = "the answer is larger than " + std::to_string(req.options_.maxBytes) + " bytes";
        } else {
            r.body.assign(f->data, static_cast<size_t>(f->numBytes));
        }
        finish(f);
    }

    static void finish(emscripten_fetch_t* f) {
        auto* holder = static_cast<std::shared_ptr<HttpRequest>*>(f->userData);
        HttpRequest& req = **holder;
        if (!req.result_.error.empty()) req.result_.body.clear();
        req.done_.store(true, std::memory_order_release);
        f->userData = nullptr;
        emscripten_fetch_close(f);
        delete holder;
    }
};

HttpRequest::Awaiter HttpRequest::operator co_await() {
    auto self = shared_from_this();
    return Awaiter{self, waitUntil([self] { return self->done(); })};
}

bool isWebAddress(const std::string& url) {
    auto starts = [&](const char* scheme) {
        size_t n = std::char_traits<char>::length(scheme);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

std::shared_ptr<HttpRequest> get(const std::string& url, const HttpOptions& options) {
    auto req = std::make_shared<HttpRequest>();
    req->url_ = url;
    req->options_ = options;
    if (!isWebAddress(url)) {
        req->result_.error = "refused: not an http or https address";
        req->done_.store(true);
        return req;
    }
    Worker::start(req);
    return req;
}

namespace {
std::optional<bool> gPinned;
}  // namespace

void setReachable(std::optional<bool> pinned) {
    gPinned = pinned;
}

bool reachable() {
    if (gPinned) return *gPinned;
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

// The answers come on the main thread between frames, so nothing here can wait for them.
void waitForAll() {}

}  // namespace mw::net
