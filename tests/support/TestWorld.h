#pragma once

// The headless fixture: a fresh world with a fixed frame time, a seeded generator,
// a temporary data and content folder, class-wide state reset, and the log kept for reading.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneLoader.h"

namespace mw::test {

// A whole file's bytes ("" when it can't be read).
std::string readAll(const std::filesystem::path& file);

// A folder that removes itself.
struct TempDir {
    TempDir();
    ~TempDir();
    std::filesystem::path path;
    void write(const std::string& rel, const std::string& text) const;
};

class WorldTest : public ::testing::Test {
  public:
    WorldTest();
    ~WorldTest() override;

    // Builds a scene from JSON text at once; fails the test when the file is broken.
    void load(const std::string& json);
    // Writes a file under the temporary content folder.
    void content(const std::string& rel, const std::string& text) { contentDir.write(rel, text); }
    void frames(int n) { world.stepFrames(n); }
    void seconds(double s) { world.stepSeconds(s); }
    GameObject& obj(const std::string& path);
    bool logged(const std::string& fragment) const { return logsink::contains(fragment); }

    TempDir dataDir;
    TempDir contentDir;
    PrefStore prefs;
    World world;
};

}  // namespace mw::test
