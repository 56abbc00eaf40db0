// HTTP GET on the worker: polled or awaited, refused schemes, redirects out of the web,
// cancellation.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "ads/LoopbackServer.h"
#include "platform/net/Http.h"

namespace mw::test {
namespace {

// Polls done() every 2 ms against a steady clock, for 5 * 1000 = 5000 ms by default, so a request
// that never ends fails the test instead of hanging it. The failure is not fatal: the request is
// handed back either way.
std::shared_ptr<net::HttpRequest> finish(std::shared_ptr<net::HttpRequest> r, double limit = 5) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(limit * 1000));
    while (!r->done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(r->done());
    return r;
}

TEST(Http, OnlyWebAddressesAreFetched) {
    // "http:/x" shows that a web scheme alone is not enough: with one slash it is refused like the
    // others.
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "", "http:/x", "javascript:1"}) {
        SCOPED_TRACE(url);
        auto r = net::get(url);
        ASSERT_TRUE(r->done());  // refused before any thread starts
        EXPECT_FALSE(r->result().ok());
        EXPECT_TRUE(r->result().body.empty());
    }
}

TEST(Http, AnAnswerArrivesAndARedirectOutOfTheWebIsNotFollowed) {
    LoopbackServer server(8, 20);
    ASSERT_TRUE(server.up());
    server.route("/hello", {200, "hello there"});
    server.route("/away", {302, "", 0, 0, "Location: file:///etc/passwd\r\n"});
    // A relative target: it has to be resolved against the server's own address, and the body then
    // proves that /hello was reached.
    server.route("/around", {302, "", 0, 0, "Location: /hello\r\n"});

    auto r = finish(net::get(server.url("/hello")));
    EXPECT_TRUE(r->result().ok()) << r->result().error;
    EXPECT_EQ(r->result().status, 200);
    EXPECT_EQ(r->result().body, "hello there");

    auto around = finish(net::get(server.url("/around")));
    EXPECT_EQ(around->result().body, "hello there");

    auto away = finish(net::get(server.url("/away")));
    EXPECT_FALSE(away->result().ok());
    // A passwd file normally has a "root" entry, so finding that word would mean the local file
    // had been read.
    EXPECT_EQ(away->result().body.find("root"), std::string::npos);
    net::waitForAll();
}

TEST(Http, ACancelledRequestEndsAtOnce) {
    LoopbackServer server(4, 20);
    ASSERT_TRUE(server.up());
    server.route("/slow", {200, "late", 0, 10.0});
    auto began = std::chrono::steady_clock::now();
    auto r = net::get(server.url("/slow"), {30, 1024});
    // Gives the worker time to get under way, so that cancel() meets a request in progress. The 3
    // s bound below counts this wait too, as began is taken before the request.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    r->cancel();
    finish(r, 3);
    EXPECT_EQ(r->result().error, "cancelled");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 3.0);
    net::waitForAll();
}

// Converting a double that does not fit the integer type is undefined in C++, so the limits must
// come first. 0.0005 s is 0.5 ms and is raised to 1; 1e300 and infinity stop at 86400000 ms, which
// is 24 hours; NaN, which fails every ordered comparison, must give 1.
TEST(HttpTimeout, SecondsFromContentAreHeldInRangeBeforeTheCast) {
    struct Case {
        double seconds;
        long ms;
    } cases[] = {{10, 10000}, {0.0005, 1},       {0, 1},   {-1, 1},
                 {-1e300, 1}, {1e300, 86400000}, {NAN, 1}, {INFINITY, 86400000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(net::timeoutMillis(c.seconds), c.ms);
    }
}

}  // namespace
}  // namespace mw::test
