// Links leave the game only as web, mail or store links, as one argument, and are written to
// the outbox.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/device/LinkOpener.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Puts a recorder in place of the process starter, so a test sees the argument list instead of
// opening a browser. The recorder captures this, so the destructor must reset it before the object
// goes; otherwise a later link would write into a dead fixture.
class LinkOpener : public WorldTest {
  protected:
    LinkOpener() {
        links::setSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    ~LinkOpener() override { links::resetSpawner(); }
    std::string outbox() const { return readAll(dataDir.path / "outbox.jsonl"); }
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(LinkOpener, RefusedSchemesOpenNothingAndLeaveNoOutboxLine) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x", "", "https",
                            "https:/example.org", "data:text/html,hi", "market://search?q=x",
                            "https://example.org/\nrm -rf /", "intent://x#Intent;end", "/usr/bin/xterm"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(openLink(url));
    }
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(outbox().empty());
    EXPECT_TRUE(logged("openLink: refused"));
}

TEST_F(LinkOpener, AllowedLinksGoToTheOpenerAsOneArgumentAndToTheOutbox) {
    struct Case {
        std::string url, opened;
    } cases[] = {
        {"https://example.org/a b;$(touch x)'\"&c=1", "https://example.org/a b;$(touch x)'\"&c=1"},
        {"HTTP://example.org/", "HTTP://example.org/"},
        {"mailto:team@example.org?subject=Hi there", "mailto:team@example.org?subject=Hi there"},
        // Only the fields of a plain mail: no attachment, no hidden copy.
        {"mailto:team@example.org?attach=/home/me/.ssh/id_rsa&Subject=Hi&bcc=x@y.z&body=Yo&CC=a@b.c&to=d@e.f",
         "mailto:team@example.org?Subject=Hi&body=Yo&CC=a@b.c&to=d@e.f"},
        {"market://details?id=com.other.game&referrer=utm_source=Marlowind",
         "https://play.google.com/store/apps/details?id=com.other.game&referrer=utm_source=Marlowind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        spawned.clear();
        EXPECT_TRUE(openLink(c.url));
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", c.opened}));
    }
    // One JSON line per opened link.
    std::string text = outbox();
    size_t lines = 0;
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, std::size(cases));
    Json last = Json::parse(text.substr(text.rfind('\n', text.size() - 2) + 1));
    EXPECT_EQ(last["opened"], cases[4].opened);
    EXPECT_EQ(last["link"], cases[4].url);
}

TEST_F(LinkOpener, WithoutAWindowNoProcessStarts) {
    links::resetSpawner();  // the real opener: it starts nothing when no window is up
    // The call still reports success and writes the outbox line.
    EXPECT_TRUE(openLink("https://example.org/"));
    EXPECT_NE(outbox().find("https://example.org/"), std::string::npos);
}

TEST_F(LinkOpener, TheSpawnerHandsTheLinkOverWithoutAShell) {
    // printf prints its argument verbatim: a shell would have run the command substitution.
    const auto file = dataDir.path / "marker";
    // After the -c script, the second "sh" becomes $0, the link $1 and the file path $2.
    EXPECT_TRUE(
        links::spawnDetached({"sh", "-c", "printf %s \"$1\" > \"$2\"", "sh",
                              "a;$(touch " + (dataDir.path / "pwned").string() + ")", file.string()}));
    // The process is detached, so its output is polled for up to 200 x 10 ms = 2 seconds. Waiting
    // for content matters, since the redirect creates the file before printf fills it.
    for (int i = 0; i < 200 && readAll(file).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readAll(file), "a;$(touch " + (dataDir.path / "pwned").string() + ")");
    EXPECT_FALSE(std::filesystem::exists(dataDir.path / "pwned"));
    EXPECT_FALSE(links::spawnDetached({}));
}

TEST_F(LinkOpener, BytesThatAreNotUtf8StillMakeAnOutboxLine) {
    // Latin-1 text such as a home folder's name: the line must be written, not thrown on.
    EXPECT_TRUE(openLink("https://example.org/j\xf6rg"));
    Json line = Json::parse(outbox());
    EXPECT_EQ(line["link"], "https://example.org/j\xef\xbf\xbdrg");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0][1], "https://example.org/j\xf6rg");  // the opener gets the bytes as given
    EXPECT_EQ(links::fileUri("/home/j\xf6rg/a b.png"), "file:///home/j%F6rg/a%20b.png");
}

TEST_F(LinkOpener, TheOutboxKeepsOneOldFileAndStaysBounded) {
    const std::string url = "https://example.org/" + std::string(4000, 'a');
    for (int i = 0; i < 700; ++i)
        ASSERT_TRUE(openLink(url));
    const auto box = dataDir.path / "outbox.jsonl", old = dataDir.path / "outbox.jsonl.1";
    EXPECT_LE(std::filesystem::file_size(box), links::kOutboxCap);
    EXPECT_LE(std::filesystem::file_size(old), links::kOutboxCap);
    EXPECT_GT(std::filesystem::file_size(old), links::kOutboxCap - 8192);
    EXPECT_FALSE(std::filesystem::exists(dataDir.path / "outbox.jsonl.2"));
    // The newest line is in the current file, whole.
    std::string text = outbox();
    Json last = Json::parse(text.substr(text.rfind('\n', text.size() - 2) + 1));
    EXPECT_EQ(last["link"], url);
}

}  // namespace
}  // namespace mw::test
