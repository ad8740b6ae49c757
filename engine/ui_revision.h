// What the UI lays out and draws, and how it learns that some of it changed. A change of the
// scene's structure (objects made, moved or destroyed; components added) moves one counter,
// and the UI lays out everything again; a child made since the last layout is only placed
// under its parent. A drawn field that changes tells the object it belongs
// to, which lists itself with its engine, so the UI lays out and lists only that object's
// subtree (or only redraws it, for a field that moves nothing). An idle frame does no UI work.
// Main thread only, like the rest of the scene.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Object;

// What a drawn field belongs to: an object (its rectangle) or a component.
class UiFieldOwner {
 public:
  virtual void UiFieldChanged() = 0;

 protected:
  ~UiFieldOwner() = default;
};

class UiRevision {
 public:
  // Moves on every change whose extent is not known: everything is laid out again.
  static uint64_t Current() { return value_; }
  static void Bump() { ++value_; }

  // The owner the fields being made now belong to: set while AddComponent makes a component
  // (the component claims it first thing), nobody otherwise.
  static UiFieldOwner* Owner() { return owner_; }
  static UiFieldOwner* Claim(UiFieldOwner* self) {
    if (adopting_) owner_ = self;
    return owner_;
  }
  class Adoption {
   public:
    Adoption() : adopting_(UiRevision::adopting_), owner_(UiRevision::owner_) {
      UiRevision::adopting_ = true;
      UiRevision::owner_ = nullptr;
    }
    ~Adoption() {
      UiRevision::adopting_ = adopting_;
      UiRevision::owner_ = owner_;
    }
    Adoption(const Adoption&) = delete;
    Adoption& operator=(const Adoption&) = delete;

   private:
    bool adopting_;
    UiFieldOwner* owner_;
  };

 private:
  static inline uint64_t value_ = 0;
  static inline bool adopting_ = false;
  static inline UiFieldOwner* owner_ = nullptr;
};

// How far a change of an object's fields reaches.
enum UiChange : uint8_t {
  kUiPaint = 1,   // only how the object itself is drawn (colour, sprite, text)
  kUiLayout = 2,  // where it and its subtree are, or whether they show
};

// The objects of one engine whose fields changed since the UI last laid out. Entries stay
// valid only while the structure does not change: a structural change moves UiRevision, and
// the UI then lays out everything without reading them.
struct UiChanges {
  std::vector<Object*> objects;
  uint64_t generation = 1;  // an object's flags count only when they carry this number
  bool overflowed = false;  // too many to list: lay out everything
  static constexpr size_t kMaxListed = 2048;
  void Clear() {
    objects.clear();
    overflowed = false;
    ++generation;
  }
};

// A drawn field: reads as its value; an assignment that changes the value tells the field's
// owner (or, without one, moves the UI revision). Class types (Vec2, Color, text, sprites) are
// the value itself, so their members read as before; change them by assigning the whole value
// (`rect.sizeDelta = {w, h}`), not through a member (`rect.sizeDelta.x = w` would not be seen).
// A copy belongs to whoever is being made where it is made, not to the original's owner.
template <class T, bool = std::is_class_v<T>>
class Tracked;

namespace detail {
inline void TrackedChanged(UiFieldOwner* owner) {
  if (owner) owner->UiFieldChanged();
  else UiRevision::Bump();
}
}  // namespace detail

template <class T>
class Tracked<T, false> {
 public:
  Tracked() = default;
  Tracked(T v) : v_(v) {}
  Tracked(T v, UiFieldOwner* owner) : v_(v), owner_(owner) {}
  Tracked(const Tracked& o) : v_(o.v_) {}
  Tracked& operator=(const Tracked& o) { return *this = o.v_; }
  Tracked& operator=(T v) {
    if (!(v_ == v)) {
      v_ = v;
      detail::TrackedChanged(owner_);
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
  UiFieldOwner* owner_ = UiRevision::Owner();
};

template <class T>
class Tracked<T, true> : public T {
 public:
  Tracked() = default;
  Tracked(const T& v) : T(v) {}
  Tracked(T&& v) : T(std::move(v)) {}
  Tracked(const T& v, UiFieldOwner* owner) : T(v), owner_(owner) {}
  Tracked(const Tracked& o) : T(static_cast<const T&>(o)) {}
  Tracked& operator=(const Tracked& o) { return *this = static_cast<const T&>(o); }
  Tracked& operator=(const T& v) {
    if (!(get() == v)) {
      T::operator=(v);
      detail::TrackedChanged(owner_);
    }
    return *this;
  }
  const T& get() const { return *this; }

 private:
  UiFieldOwner* owner_ = UiRevision::Owner();
};

}  // namespace eng
