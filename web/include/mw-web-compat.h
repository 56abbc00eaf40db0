#pragma once

// Included before every file of the web build. The web toolchain's C++ library (emscripten
// 3.1.6) lacks C++20's std::jthread and stop tokens, which the save writer and the scene
// reader use; these stand in for them with the same behaviour the game relies on: a stop
// request, a join on destruction, and condition waits that end once a stop is requested.

#include <version>

#if defined(__cplusplus) && !defined(__cpp_lib_jthread)

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <type_traits>

namespace std {

class stop_token {
  public:
    stop_token() = default;
    bool stop_requested() const noexcept { return state_ && state_->load(); }
    bool stop_possible() const noexcept { return state_ != nullptr; }

  private:
    friend class stop_source;
    explicit stop_token(shared_ptr<atomic<bool>> s) : state_(std::move(s)) {}
    shared_ptr<atomic<bool>> state_;
};

class stop_source {
  public:
    stop_source() : state_(make_shared<atomic<bool>>(false)) {}
    bool request_stop() noexcept { return state_ && !state_->exchange(true); }
    bool stop_requested() const noexcept { return state_ && state_->load(); }
    stop_token get_token() const noexcept { return stop_token(state_); }

  private:
    shared_ptr<atomic<bool>> state_;
};

class jthread {
  public:
    jthread() noexcept = default;
    template <class F, class... Args>
        requires(!is_same_v<remove_cvref_t<F>, jthread>)
    explicit jthread(F&& f, Args&&... args) {
        if constexpr (is_invocable_v<decay_t<F>, stop_token, decay_t<Args>...>)
            thread_ = thread(std::forward<F>(f), stop_.get_token(), std::forward<Args>(args)...);
        else
            thread_ = thread(std::forward<F>(f), std::forward<Args>(args)...);
    }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& o) noexcept {
        finish();
        thread_ = std::move(o.thread_);
        stop_ = std::move(o.stop_);
        return *this;
    }
    ~jthread() { finish(); }

    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }
    bool request_stop() noexcept { return stop_.request_stop(); }
    stop_source get_stop_source() noexcept { return stop_; }
    stop_token get_stop_token() const noexcept { return stop_.get_token(); }

  private:
    void finish() {
        if (!thread_.joinable()) return;
        stop_.request_stop();
        thread_.join();
    }
    stop_source stop_;
    thread thread_;
};

// condition_variable_any with C++20's waits that also end on a stop request. Without a stop
// callback to wake it, a waiter looks at its token at least every 20 ms.
class mw_condition_variable_any : public condition_variable_any {
  public:
    using condition_variable_any::wait;
    using condition_variable_any::wait_for;
    using condition_variable_any::wait_until;

    template <class Lock, class Pred>
    bool wait(Lock& lock, stop_token st, Pred pred) {
        while (!pred()) {
            if (st.stop_requested()) return pred();
            condition_variable_any::wait_for(lock, chrono::milliseconds(20));
        }
        return true;
    }
    template <class Lock, class Rep, class Period, class Pred>
    bool wait_for(Lock& lock, stop_token st, const chrono::duration<Rep, Period>& d, Pred pred) {
        const auto until = chrono::steady_clock::now() + d;
        while (!pred()) {
            const auto now = chrono::steady_clock::now();
            if (st.stop_requested() || now >= until) return pred();
            condition_variable_any::wait_for(lock, std::min<chrono::steady_clock::duration>(until - now, chrono::milliseconds(20)));
        }
        return true;
    }
};

}  // namespace std

#define condition_variable_any mw_condition_variable_any

#endif
