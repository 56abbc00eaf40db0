#pragma once

// Scripted play: a JSON list of timed input and checks, run one after another.
//
//   [{"waitScene": "MainMenu", "timeout": 10},
//    {"click": "Canvas/Policy/Accept"},
//    {"waitLog": "Loading done", "timeout": 10},
//    {"hold": "Fire1", "seconds": 0.5},
//    {"joystick": [0, 1], "seconds": 2},
//    {"expectPref": "TotalScore", "int": 100}]
//
// A step that fails stops the run with a message naming the file and the step.

#include <optional>
#include <string>
#include <vector>

namespace mw {

class World;

class Script {
  public:
    enum class Status { Running, Done, Failed };

    // Parses the whole text first, so a typo fails before anything runs.
    static std::optional<Script> parse(const std::string& text, const std::string& file, std::string& error);
    static std::optional<Script> load(const std::string& file, std::string& error);

    // Runs due steps before a frame; call once per frame.
    Status tick(World& world);
    const std::string& error() const { return error_; }
    bool done() const { return next_ >= steps_.size(); }
    // Some step drives the virtual gamepad (a headless run then starts SDL's controllers).
    bool usesGamepad() const;

    struct Step {
        int line = 0;
        std::string text;
        std::string verb;
        std::vector<std::string> args;
        std::vector<double> numbers;  // beside args: the numeric ones, typed and checked by parse
    };

  private:
    Status fail(const Step& s, const std::string& reason);
    // True when the step is finished; false to come back next frame.
    bool run(World& world, const Step& s, bool first, std::string& reason);

    std::string file_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool started_ = false;
    double stepStart_ = 0;
    size_t logCursor_ = 0;
    std::string error_;
    std::vector<std::string> release_;  // virtual buttons and keys to let go of
};

}  // namespace mw
