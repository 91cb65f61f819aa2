#pragma once
#include <memory>

namespace engine {

// A non-owning reference to an object or component owned by the world.
// It reads as empty once the target has been destroyed, so "a destroyed
// component counts as absent" is a check, never a dangling pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) weak_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  template <class U>
  Ref(const Ref<U>& other) : weak_(other.weak()) {}

  T* get() const {
    auto locked = weak_.lock();
    return locked.get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !weak_.expired(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { weak_.reset(); }
  const std::weak_ptr<T>& weak() const { return weak_; }

 private:
  std::weak_ptr<T> weak_;
};

}  // namespace engine
