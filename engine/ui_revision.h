// One counter for everything the UI lays out and draws. The scene's structure (objects made,
// moved, shown, hidden, destroyed; components added) and every drawn field of a widget move
// it when they change, so the UI system lays out and builds the draw list only when it moved:
// an idle frame does no UI work. Main thread only, like the rest of the scene.
#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

namespace eng {

class UiRevision {
 public:
  static uint64_t Current() { return value_; }
  static void Bump() { ++value_; }

 private:
  static inline uint64_t value_ = 0;
};

// A drawn field: reads as its value; an assignment that changes the value moves the UI
// revision. Class types (Vec2, Color, text, sprites) are the value itself, so their members
// read as before; change them by assigning the whole value (`rect.sizeDelta = {w, h}`), not
// through a member (`rect.sizeDelta.x = w` would not be seen).
template <class T, bool = std::is_class_v<T>>
class Tracked;

template <class T>
class Tracked<T, false> {
 public:
  constexpr Tracked() = default;
  constexpr Tracked(T v) : v_(v) {}
  Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& o) { return *this = o.v_; }
  Tracked& operator=(T v) {
    if (!(v_ == v)) {
      v_ = v;
      UiRevision::Bump();
    }
    return *this;
  }
  constexpr operator T() const { return v_; }
  constexpr T get() const { return v_; }
  Tracked& operator+=(T d) { return *this = static_cast<T>(v_ + d); }
  Tracked& operator-=(T d) { return *this = static_cast<T>(v_ - d); }
  Tracked& operator*=(T d) { return *this = static_cast<T>(v_ * d); }
  Tracked& operator/=(T d) { return *this = static_cast<T>(v_ / d); }

 private:
  T v_{};
};

template <class T>
class Tracked<T, true> : public T {
 public:
  Tracked() = default;
  Tracked(const T& v) : T(v) {}
  Tracked(T&& v) : T(std::move(v)) {}
  Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& o) { return *this = static_cast<const T&>(o); }
  Tracked& operator=(const T& v) {
    if (!(get() == v)) {
      T::operator=(v);
      UiRevision::Bump();
    }
    return *this;
  }
  const T& get() const { return *this; }
};

}  // namespace eng
