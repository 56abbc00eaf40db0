#pragma once

// Small components that record what the engine does to them.

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/scene/Assets.h"

namespace mw::test {

// Every hook call, as "Object.hook".
std::vector<std::string>& trace();
std::string traceText();  // joined by spaces, then cleared

class Probe : public Component {
    MW_COMPONENT(Probe)
  public:
    std::string label;
    int hits = 0;
    int lastArg = 0;
    bool recordFixed = false;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void fixedUpdate() override {
        if (recordFixed) note("fixed");
    }
    void onDestroy() override { note("onDestroy"); }

    void Ping() { ++hits; }
    void Add(int n) {
        hits += n;
        lastArg = n;
    }
    void SetLabel(std::string s) { label = std::move(s); }

  private:
    void note(const char* hook) { trace().push_back(gameObject().name + "." + hook); }
};

// Acts only after the others have updated.
class LateOnly : public Component {
    MW_COMPONENT(LateOnly)
  public:
    void lateUpdate() override { trace().push_back(gameObject().name + ".late"); }
};

enum class Mood { Calm, Windy, Stormy };
inline const std::vector<std::string>& mwEnumNames(Mood) {
    static const std::vector<std::string> n{"Calm", "Windy", "Stormy"};
    return n;
}

struct Waypoint {
    MW_RECORD(Waypoint)
    std::string label;
    Vec3 at{0.0f};
    Ref<GameObject> marker;
};

// Holds one field of every kind a scene file can set.
class Kinds : public Component {
    MW_COMPONENT(Kinds)
  public:
    bool flag = false;
    int32_t count = 0;
    int64_t big = 0;
    float speed = 0;
    double precise = 0;
    std::string text;
    Vec3 offset{0.0f};
    Quat turn{1, 0, 0, 0};
    Color tint;
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<Probe> probe;
    Asset<TextAsset> notes;
    Asset<ObjectTemplate> spawn;
    Waypoint home;
    std::vector<Waypoint> route;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> friends;
    SceneEvent onTap;
};

// A class-wide single instance that survives scene loads.
class Solo : public Component {
    MW_COMPONENT(Solo)
  public:
    static inline Ref<Solo> instance;
    int counter = 0;
    void awake() override;
    void update() override { ++counter; }
};

// Runs a sequence given from the test.
class Runner : public Component {
    MW_COMPONENT(Runner)
  public:
    std::function<Routine(Runner&)> body;
    int count = 0;
    void start() override {
        if (body) startCoroutine(body(*this));
    }
};

}  // namespace mw::test
