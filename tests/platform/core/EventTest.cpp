/*
 * Tests two ways of sending events: static events that components subscribe to in code, and events
 * whose calls are written in scene data. Listener counts what reaches it through the first; for
 * the second, Kinds holds the event and Probe and a GameObject receive the calls. The static
 * events outlive each test's world, so the fixture empties them afterwards.
 */
#include "platform/core/TestComponents.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class Listener : public Component {
    MW_COMPONENT(Listener)
  public:
    static inline Event<> Ping;
    static inline Event<int> Damage;
    int pings = 0, damage = 0;
    void OnPing() { ++pings; }
    void OnDamage(int d) { damage += d; }
    void onEnable() override {
        Ping.subscribe(this, &Listener::OnPing);
        Damage.subscribe(this, &Listener::OnDamage);
    }
    // Damage stays subscribed on purpose of the checks below: a disabled listener keeps receiving
    // it, and a destroyed one leaves an entry that the event itself has to skip.
    void onDisable() override { Ping.unsubscribe(this, &Listener::OnPing); }
};
void Listener::describe(Describe<Listener>& d) {
    d.op("OnPing", &Listener::OnPing);
}
MW_REGISTER(Listener)

class Events : public WorldTest {
  public:
    // This body runs before the base fixture is torn down, so no subscription to this test's
    // components carries over into the next test.
    ~Events() override {
        Listener::Ping.clear();
        Listener::Damage.clear();
    }
};

TEST_F(Events, ClassWideEventsReachLiveListenersOnly) {
    Listener::Ping.raise();  // nobody listens: nothing happens
    load(R"({"objects": [{"name": "A", "components": [{"type": "Listener"}]},
                         {"name": "B", "components": [{"type": "Listener"}]}]})");
    auto* a = obj("A").getComponent<Listener>();
    auto* b = obj("B").getComponent<Listener>();
    Listener::Ping.raise();
    Listener::Damage.raise(3);
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->damage, 3);
    // Subscribing twice keeps one listener.
    a->onEnable();
    // A second subscription that counted would make this raise add two and leave A at 3.
    Listener::Ping.raise();
    EXPECT_EQ(a->pings, 2);
    b->setEnabled(false);  // unsubscribes from Ping, stays on Damage
    Listener::Ping.raise();
    EXPECT_EQ(b->pings, 2);  // the raise before disabling, not the one after
    // Destruction waits for the end of a frame, hence the step before the next raise.
    world.destroy(obj("A"));
    frames(1);
    Listener::Damage.raise(2);  // A is gone and skipped
    EXPECT_EQ(b->damage, 5);
    // A's entry was not removed by its own onDisable, so a count of 1 shows the event no longer
    // counts dead listeners.
    EXPECT_EQ(Listener::Damage.listenerCount(), 1u);
}

TEST_F(Events, SceneEventsCallOperationsWithTheirArguments) {
    load(R"({"objects": [
        {"name": "Door", "active": true},
        {"name": "P", "components": [{"type": "Probe"}]},
        {"name": "Button", "components": [{"type": "Kinds", "onTap": [
            {"target": "P", "component": "Probe", "op": "Ping"},
            {"target": "P", "component": "Probe", "op": "Add", "arg": 4},
            {"target": "P", "component": "Probe", "op": "SetLabel", "arg": "open"},
            {"target": "Door", "component": "GameObject", "op": "SetActive", "arg": false}]}]}]})");
    auto* k = obj("Button").getComponent<Kinds>();
    int fromCode = 0;
    k->onTap.addListener([&] { ++fromCode; });
    k->onTap.invoke();
    auto* p = obj("P").getComponent<Probe>();
    // Ping adds 1 and Add adds its argument 4, so 5 shows that both calls arrived.
    EXPECT_EQ(p->hits, 5);
    EXPECT_EQ(p->lastArg, 4);
    EXPECT_EQ(p->label, "open");
    EXPECT_FALSE(obj("Door").activeSelf());
    EXPECT_EQ(fromCode, 1);
    // A call whose target is gone is skipped.
    world.destroy(obj("P"));
    frames(1);
    // Three of the scene calls have lost their target, yet the listener added in code still runs.
    k->onTap.invoke();
    EXPECT_EQ(fromCode, 2);
}

}  // namespace
}  // namespace mw::test
