#pragma once
#include <memory>

namespace engine {

// A non-owning reference to an object or component owned by the world.
// It reads as empty once the target has been destroyed, so "a destroyed
// component counts as absent" is a check, never a dangling pointer.
// Reading one looks at the target's count instead of locking it (two atomic read-modify-writes
// per read, a few per cent of a busy frame): the world and everything holding Refs live on one
// thread, and a lock would not keep the target alive past get() anyway, so a target whose count
// is not zero is alive and the pointer kept beside the weak one is its address.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) weak_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  template <class U>
  Ref(const Ref<U>& other) : weak_(other.weak()), target_(other.get()) {}

  T* get() const { return weak_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !weak_.expired(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    weak_.reset();
    target_ = nullptr;
  }
  const std::weak_ptr<T>& weak() const { return weak_; }

 private:
  std::weak_ptr<T> weak_;
  T* target_ = nullptr;
};

}  // namespace engine
