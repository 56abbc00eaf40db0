#include "platform/net/Http.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

namespace mw::net {

long timeoutMillis(double seconds) {
    // The timeout comes from content: a NaN, a negative or an enormous value must not reach the
    // cast (out of range is undefined). 1 ms to a day.
    constexpr double kMaxMs = 24.0 * 3600 * 1000;
    double ms = seconds * 1000;
    if (!(ms >= 1)) return 1;
    return static_cast<long>(std::min(ms, kMaxMs));
}

// The worker threads. Each request gets a thread of its own (feeds and pictures are few);
// finished threads are joined when the next one starts, the rest when the program ends.
struct Worker {
    static Worker& get() {
        static Worker w;
        return w;
    }
    // Before any thread starts: curl's global set-up is not thread-safe.
    const bool inited = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    ~Worker() {
        std::vector<Entry> left;
        {
            std::lock_guard lock(mutex);
            left.swap(entries);
        }
        for (auto& e : left) {
            e.req->cancel();
            if (e.thread.joinable()) e.thread.join();
        }
        // Frees what the TLS library keeps for the process; nothing of curl runs after this.
        if (inited) curl_global_cleanup();
    }
    void start(std::shared_ptr<HttpRequest> req) {
        std::lock_guard lock(mutex);
        std::erase_if(entries, [](Entry& e) {
            if (!e.req->done()) return false;
            if (e.thread.joinable()) e.thread.join();
            return true;
        });
        entries.push_back({req, std::thread([req] { run(*req); })});
    }
    void waitAll() {
        std::vector<Entry> all;
        {
            std::lock_guard lock(mutex);
            all.swap(entries);
        }
        for (auto& e : all)
            if (e.thread.joinable()) e.thread.join();
    }

    static size_t write(char* data, size_t size, size_t n, void* user) {
        auto* req = static_cast<HttpRequest*>(user);
        size_t bytes = size * n;
        if (req->result_.body.size() + bytes > req->options_.maxBytes) {
            req->result_.error =
                "the answer is larger than " + std::to_string(req->options_.maxBytes) + " bytes";
            return 0;  // makes curl stop with a write error
        }
        req->result_.body.append(data, bytes);
        return bytes;
    }
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<HttpRequest*>(user)->cancelled_.load() ? 1 : 0;
    }

    static void run(HttpRequest& req) {
        HttpResult& r = req.result_;
        CURL* c = get().inited ? curl_easy_init() : nullptr;
        if (!c) {
            r.error = "the HTTP client could not start";
        } else {
            long ms = timeoutMillis(req.options_.timeoutSeconds);
            curl_easy_setopt(c, CURLOPT_URL, req.url_.c_str());
            curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
            curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
            curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.options_.maxBytes));
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Worker::write);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &req);
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Worker::progress);
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, &req);
            curl_easy_setopt(c, CURLOPT_USERAGENT, "Marlowind");
            CURLcode code = curl_easy_perform(c);
            curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
            if (code != CURLE_OK) {
                if (code == CURLE_FILESIZE_EXCEEDED)
                    r.error = "the answer is larger than " + std::to_string(req.options_.maxBytes) + " bytes";
                else if (code == CURLE_ABORTED_BY_CALLBACK)
                    r.error = "cancelled";
                else if (r.error.empty())
                    r.error = curl_easy_strerror(code);
            } else if (r.status >= 400) {
                r.error = "HTTP " + std::to_string(r.status);
            }
            curl_easy_cleanup(c);
        }
        if (!r.error.empty()) {
            r.body.clear();
            r.body.shrink_to_fit();
        }
        req.done_.store(true, std::memory_order_release);
    }

    struct Entry {
        std::shared_ptr<HttpRequest> req;
        std::thread thread;
    };
    std::mutex mutex;
    std::vector<Entry> entries;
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
    Worker::get().start(req);
    return req;
}

namespace {
std::mutex gReachMutex;
std::optional<bool> gPinned;
}  // namespace

void setReachable(std::optional<bool> pinned) {
    std::lock_guard lock(gReachMutex);
    gPinned = pinned;
}

bool reachable() {
    {
        std::lock_guard lock(gReachMutex);
        if (gPinned) return *gPinned;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK) &&
             (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    freeifaddrs(list);
    return up;
}

void waitForAll() {
    Worker::get().waitAll();
}

}  // namespace mw::net
