// Timed routines as C++20 coroutines: `co_await WaitSeconds{0.02f}` and friends.
#pragma once
#include "engine/coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

// What a suspended routine waits for; filled in by the awaitables below.
struct RoutineWait {
  enum class Kind { None, Seconds, NextFrame, EndOfFrame } kind = Kind::None;
  int64_t nanos = 0;  // with Seconds: the wait, converted to ticks once
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
template <RoutineWait::Kind K>
struct WaitAwaiter {
  int64_t nanos = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {K, nanos}; }
  void await_resume() const noexcept {}
};
int64_t SecondsToTicks(double seconds);
}  // namespace detail

// Resumes on the first frame whose clock has passed the wait, counted from this frame.
struct WaitSeconds {
  float seconds = 0;
  auto operator co_await() const {
    return detail::WaitAwaiter<RoutineWait::Kind::Seconds>{detail::SecondsToTicks(seconds)};
  }
};
// Resumes in the routine phase of the next frame.
struct NextFrame {
  auto operator co_await() const { return detail::WaitAwaiter<RoutineWait::Kind::NextFrame>{}; }
};
// Resumes after every update and routine of this frame, before destroys, layout and drawing.
struct EndOfFrame {
  auto operator co_await() const { return detail::WaitAwaiter<RoutineWait::Kind::EndOfFrame>{}; }
};

}  // namespace eng
