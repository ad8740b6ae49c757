// Base of everything attached to an object: UI widgets, behaviours, cameras.
#pragma once
#include "engine/lifetime.h"

namespace eng {

class Object;
class Engine;
class Behaviour;

class Component : public Lifetime {
 public:
  ~Component() override = default;
  Object* gameObject() const { return owner_; }
  Engine& engine() const;
  bool enabled = true;
  // The lifecycle asks this of every component; cheaper than a dynamic_cast.
  virtual Behaviour* AsBehaviour() { return nullptr; }

 protected:
  // Called once, when the component is attached; the object may still be under construction.
  virtual void Attached() {}

 private:
  friend class Object;
  Object* owner_ = nullptr;
};

}  // namespace eng
