#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace engine {

class SequenceRunner;
struct HttpRequest;
struct BackgroundTask;

// Identifies a running sequence for stopping it; 0 is none.
struct SequenceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SequenceId&) const = default;
};

// What a suspended sequence is waiting for.
enum class WaitKind { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Request, Task, Child };

// A timed sequence: a C++20 coroutine that can co_await
//   WaitSeconds{s}, WaitSecondsUnscaled{s}, NextFrame{}, EndOfFrame{},
//   WaitRequest{request}, WaitTask{task} or another Sequence.
// It does nothing until a component starts it (Component::startSequence);
// from then on the engine owns it and resumes it in the frame loop.
class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        WaitKind wait = WaitKind::None;
        std::int64_t wakeNs = 0;
        std::int64_t suspendFrame = 0;
        std::shared_ptr<HttpRequest> request;
        std::shared_ptr<BackgroundTask> task;
        std::uint64_t child = 0;  // id of the sequence being awaited
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over (to the runner).
    Handle release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it as a child with the same owner and waits for its end.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
// Common part of the wait awaitables.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (scaled).
struct WaitSeconds : detail::WaitBase {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    void await_suspend(Sequence::Handle h) const;
};

// Waits this many seconds of unscaled time.
struct WaitSecondsUnscaled : detail::WaitBase {
    double seconds;
    explicit WaitSecondsUnscaled(double s) : seconds(s) {}
    void await_suspend(Sequence::Handle h) const;
};

// Waits until the next frame's sequence pass.
struct NextFrame : detail::WaitBase {
    void await_suspend(Sequence::Handle h) const;
};

// Waits until the end of the current frame, after drawing.
struct EndOfFrame : detail::WaitBase {
    void await_suspend(Sequence::Handle h) const;
};

// Waits until a web request completes.
struct WaitRequest : detail::WaitBase {
    std::shared_ptr<HttpRequest> request;
    explicit WaitRequest(std::shared_ptr<HttpRequest> r) : request(std::move(r)) {}
    bool await_ready() const noexcept;
    void await_suspend(Sequence::Handle h) const;
};

// Waits until a background task completes (BackgroundWork::poll).
struct WaitTask : detail::WaitBase {
    std::shared_ptr<BackgroundTask> task;
    explicit WaitTask(std::shared_ptr<BackgroundTask> t) : task(std::move(t)) {}
    bool await_ready() const noexcept;
    void await_suspend(Sequence::Handle h) const;
};

}  // namespace engine
