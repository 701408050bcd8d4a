#pragma once
// Routines: C++20 coroutines that a behaviour starts and the frame loop resumes.
//
//   eng::Routine Blink() {
//       while (true) {
//           co_await eng::WaitSeconds(0.5f);          // scaled game time
//           co_await eng::NextFrame();                  // the routines step of the next frame
//           co_await eng::WaitUntil([this] { return ready; });
//           co_await Fade();                            // another routine, run nested; stops with this one
//       }
//   }
//   handle = StartCoroutine(Blink());                   // runs at once up to the first wait
//
// When each wait ends (see engine.h for the frame):
//   NextFrame          the routines step of the next frame (after Update)
//   WaitSeconds(s)     the routines step of the first later frame whose scaled time reaches start + s
//   WaitRealtime(s)    the same on unscaled real time
//   WaitUntil(f)       f() is tested at once, then in each later frame's routines step; resumes once true
//   WaitWhile(f)       as WaitUntil, resuming once f() is false
//   WaitFixedStep      after the next fixed step (its FixedUpdate and trigger calls)
//   WaitEndOfFrame     at the end of the current frame, after drawing
//   co_await Routine   starts it nested at once; resumes when it ends (the nested one stops with the outer)
//   co_await Coroutine waits for a routine started elsewhere to finish or be stopped
// A stopped routine never resumes; its frame (and every nested frame) is freed when it stops, or at its next
// wait when it stopped itself.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

class RoutineScheduler;

// Marks the types a routine may co_await; anything else is a compile error (it would never be resumed).
template <typename T>
concept RoutineAwaitable = requires {
    typename std::remove_cvref_t<T>::routine_awaitable;
};

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t record = 0;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        template <RoutineAwaitable A>
        A&& await_transform(A&& awaitable) {
            return std::forward<A>(awaitable);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is freed here.
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    struct NestedAwaiter {
        using routine_awaitable = void;
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle self);
        void await_resume() const noexcept {}
        NestedAwaiter(NestedAwaiter&& other) noexcept : child(std::exchange(other.child, {})) {}
        explicit NestedAwaiter(Handle h) : child(h) {}
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
    };
    using routine_awaitable = void;
    NestedAwaiter operator co_await() && { return NestedAwaiter(Release()); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A started routine. Empty when the start was refused.
class Coroutine {
public:
    Coroutine() = default;
    explicit operator bool() const { return record_ != 0; }
    // Neither finished nor stopped yet.
    bool running() const;

    friend bool operator==(const Coroutine&, const Coroutine&) = default;

    struct Awaiter {
        using routine_awaitable = void;
        std::uint32_t record;
        std::uint32_t generation;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Routine::Handle self) const;
        void await_resume() const noexcept {}
    };
    using routine_awaitable = void;
    Awaiter operator co_await() const { return {record_, generation_}; }

private:
    friend class RoutineScheduler;
    Coroutine(std::uint32_t record, std::uint32_t generation) : record_(record), generation_(generation) {}
    std::uint32_t record_ = 0;
    std::uint32_t generation_ = 0;
};

enum class RoutineWait : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    Realtime,
    Until,
    While,
    FixedStep,
    EndOfFrame,
    Routine,
};

namespace detail {
// Shared body of the simple waits: registers the wait, or returns false when it is already over.
bool SuspendRoutine(Routine::Handle self, RoutineWait kind, double seconds, std::function<bool()>* predicate);
}  // namespace detail

struct NextFrame {
    using routine_awaitable = void;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle self) const {
        return detail::SuspendRoutine(self, RoutineWait::NextFrame, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    using routine_awaitable = void;
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle self) const {
        return detail::SuspendRoutine(self, RoutineWait::Seconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    using routine_awaitable = void;
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle self) const {
        return detail::SuspendRoutine(self, RoutineWait::Realtime, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    using routine_awaitable = void;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle self) {
        return detail::SuspendRoutine(self, RoutineWait::Until, 0.0, &predicate);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    using routine_awaitable = void;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle self) {
        return detail::SuspendRoutine(self, RoutineWait::While, 0.0, &predicate);
    }
    void await_resume() const noexcept {}
};

struct WaitFixedStep {
    using routine_awaitable = void;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle self) const {
        return detail::SuspendRoutine(self, RoutineWait::FixedStep, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    using routine_awaitable = void;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle self) const {
        return detail::SuspendRoutine(self, RoutineWait::EndOfFrame, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
