#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

// What a routine can wait for. A wait always lasts at least until the next frame.
struct WaitForSeconds {
  float seconds;
};
struct WaitForFrame {};
// There is no wait-until-a-condition: GCC 12 destroys a capturing lambda written
// inside a co_await twice when the routine ends mid-wait. Loop instead:
// `while (!ready()) co_await WaitForFrame{};`

// A timed routine: a C++ coroutine that the world resumes in the routine phase
// of the frame. Write it as a member function returning Routine and start it
// with Component::StartCoroutine; it runs up to its first wait at once.
class Routine {
 public:
  struct promise_type {
    enum class Wait { Frame, Seconds };
    Wait wait = Wait::Frame;
    float seconds = 0.f;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitForFrame) {
      wait = Wait::Frame;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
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
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

}  // namespace engine
