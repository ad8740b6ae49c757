// Weak handle to an object or component: reads as empty once its target has been destroyed.
#pragma once
#include <cassert>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/lifetime.h"

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

  void Reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? static_cast<const Lifetime*>(target)->Token() : std::weak_ptr<const char>{};
  }
  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  // On an empty handle these never reach the null target: a debug build stops at once, a
  // release build throws, which the engine's error boundary turns into a logged failure of
  // the one operation.
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }

 private:
  template <class U>
  friend class Ref;
  T& Checked() const {
    T* target = Get();
    if (!target) {
      assert(!"dereferenced an empty Ref");
      throw std::logic_error("dereferenced an empty Ref");
    }
    return *target;
  }
  T* ptr_ = nullptr;
  std::weak_ptr<const char> token_;
};

}  // namespace eng
