#pragma once

// Scripted play: a JSON list of timed input and checks, run one after another.
//
//   [{"waitScene": "MainMenu", "timeout": 10},
//    {"click": "Canvas/Policy/Accept"},
//    {"waitLog": "Loading done", "timeout": 10},
//    {"hold": "Fire1", "seconds": 0.5},
//    {"joystick": [0, 1], "seconds": 2},
//    {"expectPref": "TotalScore", "int": 100},
//    {"include": "common/start.json"},
//    {"flyTo": "Levels/Level3/Zone/KeyPoint", "timeout": 20}]
//
// An include splices another script's steps in place (its path is taken from the including
// file's folder). flyTo and walkTo steer the gull by its controls, never by moving it.
// A step that fails stops the run with a message naming the file and the step.

#include <map>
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

    // How close flyTo and walkTo come before they are done, unless the step says.
    static constexpr double kDefaultReach = 1.2;

    // Runs due steps before a frame; call once per frame.
    Status tick(World& world);
    const std::string& error() const { return error_; }
    bool done() const { return next_ >= steps_.size(); }
    // Some step drives the virtual gamepad (a headless run then starts SDL's controllers).
    bool usesGamepad() const;

    struct Step {
        int line = 0;
        std::string file;  // the script the step was written in (an include's own file)
        std::string text;
        std::string verb;
        std::vector<std::string> args;
        std::vector<double> numbers;  // beside args: the numeric ones, typed and checked by parse
        std::vector<double> point;    // flyTo / walkTo to a place given as [x, y, z]
    };

  private:
    struct Verb;
    struct Turn;
    static const std::map<std::string, Verb>& verbs();
    static bool parseInto(Script& s, const std::string& text, const std::string& file, int depth,
                          std::vector<std::string>& chain, std::string& error);
    Status fail(const Step& s, const std::string& reason);
    bool steer(World& world, const Step& s, bool fly, double elapsed, std::string& reason);
    void letGoOfClimb(World& world);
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
    bool goalSeen_ = false;             // flyTo / walkTo found its object on an earlier frame
    int climb_ = 0;                     // the climb control flyTo holds: +1 up, -1 down, 0 none
};

}  // namespace mw
