/*
 * Checks when sequences (Routine) resume and what stops them, then the same for calls scheduled by
 * name. Most tests hand a lambda to run(), which stores it in a Runner; the Runner launches it
 * from start() on the first frame stepped. The test then steps the world by frames or seconds and
 * compares counters, step lists or the shared trace. Nothing moves between those steps, so each
 * count can be worked out by hand.
 */
#include "platform/core/TestComponents.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class Sequences : public WorldTest {
  public:
    // One object with a Runner whose sequence is `body`; started in start() on frame 1.
    Runner& run(std::function<Routine(Runner&)> body, const char* name = "R") {
        GameObject& g = world.createObject(name);
        auto* r = g.addComponent<Runner>();
        // The component keeps the lambda itself, not just the Routine it returns. A coroutine
        // lambda reads its captures through the lambda object, so that object must live as long as
        // the sequence does.
        r->body = std::move(body);
        return *r;
    }
};

// One wait to time. notYet and done bracket the expected end in real seconds, both counted from
// the start of the test; a done of 0 marks a wait that must not finish.
struct WaitCase {
    const char* name;
    float timeScale;
    bool realtime;
    float wait;
    double notYet, done;  // real seconds stepped: not finished by notYet, finished by done
};

class Waits : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeAfterTheirTime) {
    const WaitCase& c = GetParam();
    world.setTimeScale(c.timeScale);
    bool finished = false;
    run([&](Runner&) -> Routine {
        if (c.realtime)
            co_await waitRealtime(c.wait);
        else
            co_await wait(c.wait);
        finished = true;
    });
    seconds(c.notYet);
    EXPECT_FALSE(finished);
    // Steps only the remainder, since time already passed counts: 1.05 - 0.98 = 0.07 s.
    seconds(c.done - c.notYet);
    EXPECT_EQ(finished, c.done > 0);
}

// At scale 0.001 a wait of 0.05 game seconds takes 0.05 / 0.001 = 50 real seconds, so it is still
// open at 49 and over by 51. At scale 0 game time stands still and only the realtime wait can end.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Waits,
    ::testing::Values(WaitCase{"game_time_at_scale_1", 1.0f, false, 1.0f, 0.98, 1.05},
                      WaitCase{"game_time_at_scale_0_never", 0.0f, false, 1.0f, 100.0, 0},
                      WaitCase{"game_time_at_scale_0_001", 0.001f, false, 0.05f, 49.0, 51.0},
                      WaitCase{"real_time_at_scale_0", 0.0f, true, 1.0f, 0.98, 1.05}),
    [](const auto& p) { return std::string(p.param.name); });

// A zero wait still gives up the rest of its frame: the sequence starts in frame 1, passes wait(0)
// in frame 2 and nextFrame() in frame 3.
TEST_F(Sequences, ZeroWaitAndNextFrameResumeOnTheNextFrame) {
    std::vector<int64_t> frames;
    run([&](Runner&) -> Routine {
        frames.push_back(world.frameCount());
        co_await wait(0);
        frames.push_back(world.frameCount());
        co_await nextFrame();
        frames.push_back(world.frameCount());
    });
    seconds(0.2);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(Sequences, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    GameObject& g = world.createObject("P");
    g.addComponent<Probe>();
    auto* r = g.addComponent<Runner>();
    r->body = [&](Runner&) -> Routine {
        co_await endOfFrame();
        trace().push_back("eof@" + std::to_string(world.frameCount()));
    };
    // Drops the hooks noted while the object was being built, so the text below covers frame 1
    // alone.
    trace().clear();
    frames(1);
    EXPECT_EQ(traceText(), "P.start P.update P.late eof@1");
}

// Deactivating the object ends the sequence for good rather than pausing it. The count goes 3,
// then 6 while merely disabled, and stays 6 even after the object is active again, because nothing
// starts the sequence a second time.
TEST_F(Sequences, DeactivationStopsButDisablingDoesNot) {
    Runner& r = run([](Runner& self) -> Routine {
        for (;;) {
            ++self.count;
            co_await nextFrame();
        }
    });
    frames(3);
    EXPECT_EQ(r.count, 3);
    r.setEnabled(false);
    frames(3);
    EXPECT_EQ(r.count, 6);
    r.gameObject().setActive(false);
    frames(3);
    r.gameObject().setActive(true);
    frames(3);
    EXPECT_EQ(r.count, 6);
}

TEST_F(Sequences, TwoOnOneComponentRunApartAndStopApart) {
    int a = 0, b = 0;
    GameObject& g = world.createObject("R");
    auto* r = g.addComponent<Runner>();
    // The counter comes in as a parameter, not a capture, so one lambda can feed two independent
    // sequences.
    auto loop = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await nextFrame();
        }
    };
    Coroutine ca = r->startCoroutine(loop(a));
    r->startCoroutine(loop(b));
    frames(2);
    // startCoroutine() runs the body up to its first co_await at once, so the count is 1 before
    // any frame and 3 after two.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    r->stopCoroutine(ca);
    frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
}

TEST_F(Sequences, StoppingOneComponentsSequencesAndCallsLeavesTheOthersRunning) {
    auto loop = [](Runner& self) -> Routine {
        for (;;) {
            ++self.count;
            co_await nextFrame();
        }
    };
    Runner& a = run(loop, "A");
    Runner& b = run(loop, "B");
    frames(2);
    // This second sequence on b raises its count from 2 to 3 straight away. Two sequences over two
    // frames then add 4, giving the 7 expected below.
    Coroutine mine = b.startCoroutine(loop(b));
    a.stopCoroutine(mine);  // not a's to stop
    a.gameObject().setActive(false);
    frames(2);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(b.count, 7);
    b.stopAllCoroutines();
    frames(2);
    EXPECT_EQ(b.count, 7);

    auto* p = world.createObject("P").addComponent<Probe>();
    auto* q = world.createObject("Q").addComponent<Probe>();
    p->invokeRepeating("Ping", 0.1f, 0.1f);
    q->invokeRepeating("Ping", 0.1f, 0.1f);
    q->invoke("Ping", 0.15f);
    // Cancelling without a name clears all of p's calls and must leave q's calls of the same name
    // alone.
    p->cancelInvoke();
    EXPECT_FALSE(p->isInvoking());
    EXPECT_TRUE(q->isInvoking("Ping"));
    seconds(0.31);
    EXPECT_EQ(p->hits, 0);
    // Three repeats at 0.1, 0.2 and 0.3 s plus the single call at 0.15 s make 4.
    EXPECT_EQ(q->hits, 4);
    q->cancelInvoke("Ping");
    EXPECT_FALSE(q->isInvoking());
}

TEST_F(Sequences, NestedSequenceRunsToItsEndFirst) {
    std::vector<std::string> steps;
    // Kept in a named variable because its captures are read again after the wait; the lambda must
    // outlive the nested sequence.
    auto inner = [&]() -> Routine {
        steps.push_back("inner start");
        co_await wait(0.5f);
        steps.push_back("inner end");
    };
    run([&](Runner&) -> Routine {
        steps.push_back("outer start");
        co_await inner();
        steps.push_back("outer end");
    });
    seconds(0.3);
    // At 0.3 s both starts are recorded but the 0.5 s inner wait is open, which holds the outer
    // sequence too.
    EXPECT_EQ(steps.size(), 2u);
    seconds(0.3);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(Sequences, StartOnInactiveObjectIsRefusedWithAnErrorLine) {
    GameObject& g = world.createObject("Sleeper");
    auto* r = g.addComponent<Runner>();
    g.setActive(false);
    bool ran = false;
    // Calling the lambda only creates the Routine. Its body waits for startCoroutine() to accept
    // it, so a refusal leaves ran false and the returned handle empty.
    auto c = r->startCoroutine([&]() -> Routine {
        ran = true;
        co_return;
    }());
    EXPECT_FALSE(c);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(logged("game object 'Sleeper' is inactive"));
}

TEST_F(Sequences, DestroyingTheComponentStopsItsSequences) {
    Runner& r = run([](Runner& self) -> Routine {
        for (;;) {
            ++self.count;
            co_await nextFrame();
        }
    });
    int* count = &r.count;
    frames(2);
    // Copied now, because count lives inside the component about to be destroyed.
    int before = *count;
    world.destroy(r.gameObject());
    frames(3);  // must not touch the freed component
    EXPECT_EQ(before, 2);
}

TEST_F(Sequences, WaitUntilChecksEachFrame) {
    bool open = false, through = false;
    run([&](Runner&) -> Routine {
        co_await waitUntil([&] { return open; });
        through = true;
    });
    frames(5);
    EXPECT_FALSE(through);
    open = true;
    // The condition is looked at again on the next frame, so one frame after it turns true is
    // enough.
    frames(1);
    EXPECT_TRUE(through);
}

// ---- scheduled calls ----

TEST_F(Sequences, RepeatingCallKeepsFiringOnAnInactiveObjectUntilCancelled) {
    GameObject& g = world.createObject("Bell");
    auto* p = g.addComponent<Probe>();
    p->invokeRepeating("Ping", 0.5f, 0.5f);
    seconds(1.01);
    EXPECT_EQ(p->hits, 2);
    g.setActive(false);
    EXPECT_TRUE(p->isInvoking("Ping"));
    // Unlike a sequence, a scheduled call outlives deactivation: it fires at 0.5 and 1.0 s, then
    // at 1.5 and 2.0 s on the inactive object.
    seconds(1.0);
    EXPECT_EQ(p->hits, 4);
    p->cancelInvoke("Ping");
    EXPECT_FALSE(p->isInvoking("Ping"));
    seconds(2.0);
    EXPECT_EQ(p->hits, 4);
}

TEST_F(Sequences, InvokeOnceAfterItsDelayAndUnknownNamesAreReported) {
    GameObject& g = world.createObject("Bell");
    auto* p = g.addComponent<Probe>();
    p->invoke("Ping", 1.0f);
    seconds(0.9);
    EXPECT_EQ(p->hits, 0);
    seconds(0.2);
    EXPECT_EQ(p->hits, 1);
    EXPECT_FALSE(p->isInvoking());
    // An unknown name is reported by invoke() itself; no time is stepped before the log is
    // checked.
    p->invoke("Nope", 0.1f);
    EXPECT_TRUE(logged("Probe.Nope couldn't be called"));
    // A call needing an argument can't be scheduled by name.
    p->invoke("Add", 0.1f);
    EXPECT_TRUE(logged("Probe.Add couldn't be called"));
}

TEST_F(Sequences, ScheduledCallsEndWithTheComponent) {
    GameObject& g = world.createObject("Bell");
    auto* p = g.addComponent<Probe>();
    p->invokeRepeating("Ping", 0.1f, 0.1f);
    // Destroys the component alone; its object stays, so g can still be asked for it below.
    world.destroy(*p);
    seconds(1.0);  // would crash or log if a call reached the freed component
    EXPECT_EQ(g.getComponent<Probe>(), nullptr);
}

}  // namespace
}  // namespace mw::test
