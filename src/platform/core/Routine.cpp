/*
 * Runs nested coroutines as one timed sequence with a single shared state. Awaiting a child hands
 * it the parent's state and makes it the leaf; when the child ends, the leaf moves back to the
 * parent, which resumes at once. Waits only record their condition in that state and suspend.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    // No parent is left, so the whole sequence is done and control returns to whoever resumed it.
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

// Logs and swallows the exception, so the coroutine still reaches its final suspend and an
// awaiting parent carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError(std::string("exception in a timed sequence: ") + e.what());
    } catch (...) {
        logError("exception in a timed sequence");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& p = h_.promise();
    p.state = parent.promise().state;
    p.continuation = parent;
    if (p.state) p.state->leaf = h_;
    return h_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    if (RoutineState* s = h.promise().state) s->cond = cond;
}

namespace {
WaitAwaiter make(WaitCondition::Kind k, double until) {
    WaitAwaiter a;
    a.cond.kind = k;
    a.cond.until = until;
    World* w = World::currentOrNull();
    a.cond.afterFrame = w ? w->frameCount() : 0;
    return a;
}
}  // namespace

// At game time 10, wait(2.5) stores a deadline of 12.5; without a world, time counts from 0.
WaitAwaiter wait(float seconds) {
    World* w = World::currentOrNull();
    return make(WaitCondition::Kind::GameTime, (w ? w->time() : 0) + seconds);
}

WaitAwaiter waitRealtime(float seconds) {
    World* w = World::currentOrNull();
    return make(WaitCondition::Kind::RealTime, (w ? w->unscaledTime() : 0) + seconds);
}

WaitAwaiter nextFrame() {
    return make(WaitCondition::Kind::NextFrame, 0);
}

WaitAwaiter endOfFrame() {
    return make(WaitCondition::Kind::EndOfFrame, 0);
}

WaitAwaiter waitUntil(std::function<bool()> pred) {
    WaitAwaiter a = make(WaitCondition::Kind::Until, 0);
    // The predicate is kept, not called here, so whatever it captures by reference must outlive
    // the wait.
    a.cond.pred = std::move(pred);
    return a;
}

}  // namespace mw
