#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace cc {

class GameObject;
class Component;

// A weak reference to a scene object or a component. It reads as empty once
// its target is destroyed (at once, not only when the memory goes), so a
// reference kept anywhere, static fields included, can never dangle.
//
// The pointer that get() returns stays valid until the end of the current
// frame: destroyed objects are released only then.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      target_ = std::static_pointer_cast<T>(target->shared_from_this());
      raw_ = target;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    // Checked here rather than on the class: a component may hold a static
    // Ref to its own, still incomplete, class.
    static_assert(std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>,
                  "Ref refers to scene objects and components");
    // The world is single-threaded, so a target whose memory is still held
    // can be read through the plain pointer; lock() would cost two atomic
    // operations on every read, and references are read all through a step.
    if (target_.expired()) return nullptr;
    return raw_->isDestroyed() ? nullptr : raw_;
  }
  explicit operator bool() const { return get() != nullptr; }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  std::weak_ptr<T> target_;
  T* raw_ = nullptr;  // followed only while target_ holds the memory
};

}  // namespace cc
