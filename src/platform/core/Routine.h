#pragma once

// Timed sequences: C++20 coroutines that the world resumes in frame order.
//
//   Routine Foo::intro() {
//       co_await wait(2.0f);          // game time
//       co_await waitRealtime(1.0f);  // ignores the time scale
//       co_await nextFrame();
//       co_await waitUntil([&] { return ready; });
//       co_await otherSequence();     // runs another sequence to its end
//   }

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace mw {

struct RoutineState;

// What a suspended sequence waits for.
struct WaitCondition {
    enum class Kind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;        // GameTime / RealTime
    int64_t afterFrame = 0;  // resumes only on a later frame than this
    std::function<bool()> pred;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        RoutineState* state = nullptr;
        Handle continuation;  // the sequence that awaits this one
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle handle() const { return h_; }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a sequence from inside another runs it as a nested step.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

// The world's record of one running sequence.
struct RoutineState {
    uint64_t id = 0;
    const void* owner = nullptr;  // the component it runs for: the key of the world's index
    Routine root;
    Routine::Handle leaf;  // innermost running sequence
    WaitCondition cond;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

struct WaitAwaiter {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter wait(float seconds);
WaitAwaiter waitRealtime(float seconds);
WaitAwaiter nextFrame();
WaitAwaiter endOfFrame();
WaitAwaiter waitUntil(std::function<bool()> pred);

}  // namespace mw
