#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A callable kept inside the object itself, never on the heap: what the per-frame systems
// hold for later (a tween's steps and completion, an SDK's answer waiting in the dispatcher)
// so that keeping one allocates nothing. A callable larger than `Capacity` bytes does not
// compile: capture a pointer or a handle instead of the data, or give the holder more room.
// Move-only; calling an empty one is a programming error, as with std::function. A callable
// that copies when moved (one holding a const std::string) still works, copying at each move.
template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <
      class F, class Stored = std::decay_t<F>,
      class = std::enable_if_t<!std::is_same_v<Stored, InlineFunction> && std::is_invocable_r_v<R, Stored&, Args...>>>
  InlineFunction(F&& f) {
    static_assert(sizeof(Stored) <= Capacity, "the callable does not fit: capture less, or give the holder more room");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "the callable needs a stricter alignment");
    if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                  std::is_same_v<Stored, std::function<R(Args...)>>)
      if (!f) return;  // an empty pointer or std::function stays empty
    ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
    ops_ = &kOps<Stored>;
  }
  InlineFunction(InlineFunction&& other) noexcept { Take(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      reset();
      Take(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { reset(); }

  void reset() {
    if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
  }
  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const {
    return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void* self, Args&&... args);
    void (*move)(void* from, void* to);  // constructs at `to`, destroys at `from`
    void (*destroy)(void* self);
  };
  template <class F>
  static constexpr Ops kOps{
      [](void* self, Args&&... args) -> R { return std::invoke(*static_cast<F*>(self), std::forward<Args>(args)...); },
      [](void* from, void* to) {
        ::new (to) F(std::move(*static_cast<F*>(from)));
        static_cast<F*>(from)->~F();
      },
      [](void* self) { static_cast<F*>(self)->~F(); }};

  void Take(InlineFunction& other) {
    if (!other.ops_) return;
    ops_ = std::exchange(other.ops_, nullptr);
    ops_->move(other.storage_, storage_);
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
