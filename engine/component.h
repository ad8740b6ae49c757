// Base of everything attached to an object: UI widgets, behaviours, cameras.
#pragma once
#include <cstdint>

#include "engine/ui_revision.h"
#include "engine/lifetime.h"

namespace eng {

class Object;
class Engine;
class Behaviour;

// What the layout and drawing look for on an object; one virtual call instead of a chain of
// dynamic_casts per object and frame.
enum class ComponentKind : uint8_t { Other, Image, Text, Button, LayoutGroup, Outline, CanvasGroup, Animator, ScrollRect, Canvas, Camera, ClipArea };

class Component : public Lifetime, public UiFieldOwner {
 public:
  ~Component() override = default;
  Object* gameObject() const { return owner_; }
  Engine& engine() const;
  // Claims the fields made with this component for it (when AddComponent makes it).
  Tracked<bool> enabled{true, UiRevision::Claim(this)};
  // The lifecycle asks this of every component; cheaper than a dynamic_cast.
  virtual Behaviour* AsBehaviour() { return nullptr; }
  virtual ComponentKind WidgetKind() const { return ComponentKind::Other; }

 protected:
  void UiFieldChanged() override;
  // Called once, when the component is attached; the object may still be under construction.
  virtual void Attached() {}

 private:
  friend class Object;
  Object* owner_ = nullptr;
};

}  // namespace eng
