/*
 * Tests the hub that switches the gull's controls and its buttons, and picks the music track. Each
 * test calls open(), which loads a scene, attaches two fake controls and runs one frame so the hub
 * can settle; expectOn() then compares the buttons and both flags with one expected state. The
 * music test adds its audio manager only after a first round of calls, so the same hub runs
 * without one and then with one.
 */
#include "analytics/AnalyticsManager.h"
#include "funmode/DuckFeatures.h"
#include "gamecore/AudioManager.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Stand-ins with the seagull controls' type names and flags; the hub reaches them by name.
struct FakeTouch : Component {
    static constexpr const char* kTypeName = "TouchScreen";
    static void describe(Describe<FakeTouch>& d) { d.field("allowSwipe", &FakeTouch::allowSwipe); }
    const TypeInfo& typeInfo() const override { return typeOf<FakeTouch>(); }
    bool allowSwipe = true;
};
struct FakeRotate : Component {
    static constexpr const char* kTypeName = "CFPPRotate";
    static void describe(Describe<FakeRotate>& d) { d.field("IsRotate", &FakeRotate::IsRotate); }
    const TypeInfo& typeInfo() const override { return typeOf<FakeRotate>(); }
    bool IsRotate = true;
};

class FunModeHub : public WorldTest {
  protected:
    void open(const char* buttons) {
        // The argument is pasted in as raw JSON, so it must be array text such as ["Eat", "Fly"]
        // or [].
        load(std::string(R"({"objects": [
          {"name": "Hub", "components": [{"type": "DuckFeatures", "Hero": "Gull", "Feature_Buttons": )") +
             buttons + R"(}]},
          {"name": "Gull"}, {"name": "Eat"}, {"name": "Fly"}]})");
        // Both fakes start with their flag true, so finding them false after the first frame shows
        // that they were switched off.
        touch = obj("Gull").addComponent<FakeTouch>();
        rotate = obj("Gull").addComponent<FakeRotate>();
        hub = obj("Hub").getComponent<DuckFeatures>();
        frames(1);
    }
    void expectOn(bool on, bool buttons = true) {
        if (buttons) {
            EXPECT_EQ(obj("Eat").activeSelf(), on);
            EXPECT_EQ(obj("Fly").activeSelf(), on);
        }
        EXPECT_EQ(touch->allowSwipe, on);
        EXPECT_EQ(rotate->IsRotate, on);
    }
    FakeTouch* touch = nullptr;
    FakeRotate* rotate = nullptr;
    DuckFeatures* hub = nullptr;
};

TEST_F(FunModeHub, StartsOffAndTheLastCallWins) {
    open(R"(["Eat", "Fly"])");
    expectOn(false);
    hub->ControllsOn();
    expectOn(true);
    hub->ControllsOff();
    // Off twice, then on once: a hub that counted its calls would still be off after the next
    // ControllsOn.
    hub->ControllsOff();
    expectOn(false);
    hub->ControllsOn();
    expectOn(true);
}

TEST_F(FunModeHub, AnEmptyButtonListStillSwitchesTheSeagull) {
    open("[]");
    expectOn(false, false);
    // Eat is not in the list, so it stays active as loaded.
    EXPECT_TRUE(obj("Eat").activeSelf());
    hub->ControllsOn();
    expectOn(true, false);
}

TEST_F(FunModeHub, MusicSwitchesBetweenFunModeAndMenuTracks) {
    open("[]");
    // Without an audio manager the switches do nothing.
    hub->ChangeSound();
    hub->ChangeSoundToMenu();
    auto clip = [](const char* n) {
        // The name doubles as the asset path, which the checks below compare.
        return Asset<AudioClip>(AudioClip::fromSamples(n, 1, 44100, std::vector<int16_t>(441)), n);
    };
    GameObject& a = world.createObject("Audio");
    auto* src = a.addComponent<AudioSource>();
    auto* am = a.addComponent<AudioManager>();
    am->musicSource = src;
    am->clips = {clip("bg"), clip("out")};
    frames(1);
    hub->ChangeSound();
    EXPECT_EQ(src->clip.path(), "out");
    hub->ChangeSoundToMenu();
    EXPECT_EQ(src->clip.path(), "bg");
}

}  // namespace
}  // namespace mw::test
