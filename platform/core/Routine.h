#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace cc {

// A resumable routine: a coroutine that waits across frames. Write one as a
// member function returning Routine and start it with
// Component::startRoutine(myRoutine()); inside, wait with
//
//   co_await waitForSeconds(1.5);      // game time: held while time scale is 0
//   co_await waitForRealSeconds(0.2);  // unscaled time
//   co_await nextFrame();
//   co_await waitUntil([&] { return request.done(); });
//
// A routine runs at once up to its first wait; afterwards it resumes in the
// routine phase of a later frame (never in the frame it started waiting),
// once its wait is over. It ends when its body returns, when its component
// is destroyed, when stopAllRoutines is called, and also when its object is
// deactivated: a deactivated object's routines are stopped, not paused, and
// do not come back on reactivation.
class Routine {
 public:
  struct Wait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
  };

  struct promise_type {
    Wait wait;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(Wait next) {
      wait = std::move(next);
      return {};
    }
  };

  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

inline Routine::Wait waitForSeconds(double seconds) {
  return {Routine::Wait::Kind::GameSeconds, seconds, {}};
}
inline Routine::Wait waitForRealSeconds(double seconds) {
  return {Routine::Wait::Kind::RealSeconds, seconds, {}};
}
inline Routine::Wait nextFrame() {
  return {Routine::Wait::Kind::NextFrame, 0.0, {}};
}
inline Routine::Wait waitUntil(std::function<bool()> condition) {
  return {Routine::Wait::Kind::Until, 0.0, std::move(condition)};
}

}  // namespace cc
