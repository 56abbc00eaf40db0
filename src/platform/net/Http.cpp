#include "platform/net/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>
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

// libcurl and the TLS, Kerberos and LDAP libraries behind it (a couple of dozen, 5 MB
// mapped) load with the first request, not with the program: most sessions never make one.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    std::string failure;  // why it did not load, or empty

    Curl() {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            failure = std::string("cannot load libcurl: ") + (why ? why : "unknown error");
            return;
        }
        auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn && failure.empty()) failure = std::string("cannot load libcurl: no ") + name;
        };
        find(globalInit, "curl_global_init");
        find(globalCleanup, "curl_global_cleanup");
        find(easyInit, "curl_easy_init");
        find(setopt, "curl_easy_setopt");
        find(perform, "curl_easy_perform");
        find(getinfo, "curl_easy_getinfo");
        find(cleanup, "curl_easy_cleanup");
        find(strerror, "curl_easy_strerror");
    }
    bool loaded() const { return failure.empty(); }
};

// The worker threads. Each request gets a thread of its own (feeds and pictures are few);
// finished threads are joined when the next one starts, the rest when the program ends.
struct Worker {
    static Worker& get() {
        static Worker w;
        return w;
    }
    Curl curl;
    // Before any thread starts: curl's global set-up is not thread-safe.
    const bool inited = curl.loaded() && curl.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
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
        if (inited) curl.globalCleanup();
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

    // With maxBytes 1000 and 900 bytes held, a chunk of 200 is refused and one of 100 still fits.
    // The error text set here survives, because run() fills in curl's own text only when there is
    // none.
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
        const Curl& api = get().curl;
        CURL* c = get().inited ? api.easyInit() : nullptr;
        if (!c) {
            r.error = "the HTTP client could not start";
            if (!api.loaded()) r.error += " (" + api.failure + ")";
        } else {
            long ms = timeoutMillis(req.options_.timeoutSeconds);
            api.setopt(c, CURLOPT_URL, req.url_.c_str());
            api.setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
            api.setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            api.setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
            api.setopt(c, CURLOPT_MAXREDIRS, 3L);
            api.setopt(c, CURLOPT_TIMEOUT_MS, ms);
            api.setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
            api.setopt(c, CURLOPT_NOSIGNAL, 1L);
            api.setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.options_.maxBytes));
            api.setopt(c, CURLOPT_WRITEFUNCTION, &Worker::write);
            api.setopt(c, CURLOPT_WRITEDATA, &req);
            api.setopt(c, CURLOPT_NOPROGRESS, 0L);
            api.setopt(c, CURLOPT_XFERINFOFUNCTION, &Worker::progress);
            api.setopt(c, CURLOPT_XFERINFODATA, &req);
            api.setopt(c, CURLOPT_USERAGENT, "Marlowind");
            CURLcode code = api.perform(c);
            api.getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
            if (code != CURLE_OK) {
                if (code == CURLE_FILESIZE_EXCEEDED)
                    r.error = "the answer is larger than " + std::to_string(req.options_.maxBytes) + " bytes";
                else if (code == CURLE_ABORTED_BY_CALLBACK)
                    r.error = "cancelled";
                else if (r.error.empty())
                    r.error = api.strerror(code);
            } else if (r.status >= 400) {
                r.error = "HTTP " + std::to_string(r.status);
            }
            api.cleanup(c);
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
        // A bare scheme with nothing after it is not an address.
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

// An empty optional takes the pin off, and reachable() asks the system again.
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
