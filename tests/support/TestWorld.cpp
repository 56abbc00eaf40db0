/*
 * Gives each test a world of its own. The constructor resets the shared log, input, audio,
 * preference and random state before the test body runs; the destructor lets go of the preference
 * store and data folder and turns the log echo back on.
 */
#include "support/TestWorld.h"

#include <unistd.h>

#include <atomic>
#include <sstream>

#include "platform/audio/AudioBackend.h"
#include "platform/core/ClassState.h"

namespace mw::test {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart; the counter separates
    // folders within one process, as each fixture makes two.
    path = std::filesystem::temp_directory_path() /
           ("marlowind-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // With an error_code, a failed removal can't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void TempDir::write(const std::string& rel, const std::string& text) const {
    auto file = path / rel;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

WorldTest::WorldTest() : prefs(dataDir.path / "prefs.sqlite") {
    logsink::clear();
    logsink::setEcho(false, false, false);
    Application::setDataDir(dataDir.path);
    Application::resetQuit();
    Input::reset();
    audio::clearRecorded();
    // Class-wide state (single instances, counters, cooldowns) starts as in a fresh run.
    classstate::resetAll();
    Prefs::use(&prefs);
    Random::seed(1);
    world.contentDir = contentDir.path;
    world.frameTime = 1.0f / 60.0f;
}

WorldTest::~WorldTest() {
    // Members are destroyed after this body, so the store is released while it still exists.
    Prefs::use(nullptr);
    Application::setDataDir({});
    logsink::setEcho(true, true, true);
}

void WorldTest::load(const std::string& json) {
    ASSERT_TRUE(world.loadSceneFromText(json))
        << (logsink::lines().empty() ? "" : logsink::lines().back().text);
}

GameObject& WorldTest::obj(const std::string& path) {
    GameObject* g = world.find(path);
    if (!g) {
        ADD_FAILURE() << "no object " << path;
        // A reference can't be null, so a missing object ends the whole process.
        std::abort();
    }
    return *g;
}

}  // namespace mw::test
