// A named node of the scene: active flag, tag, rectangle, components and owned children.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/lifetime.h"
#include "engine/rect_transform.h"

namespace eng {

class Engine;
class Behaviour;
class UiLayout;
class Image;
class Text;
class Outline;
class Button;
class LayoutGroup;
class ScrollRect;
class CanvasGroup;
class Animator;
class Canvas;
class Camera;
class ClipArea;

// The widgets of one object, the first of each kind.
struct UiWidgets {
  Canvas* canvas = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Outline* outline = nullptr;
  Button* button = nullptr;
  LayoutGroup* layout = nullptr;
  ScrollRect* scroll = nullptr;
  ClipArea* clipArea = nullptr;
  CanvasGroup* group = nullptr;
  Animator* animator = nullptr;
  Camera* camera = nullptr;
};

// What the layout keeps on each object between passes: its widgets, found once (again after a
// component is added), and where the last pass placed it.
struct ObjectUiCache : UiWidgets {
  bool widgetsFound = false;
  int node = -1;       // node index in the pass numbered `pass`
  uint64_t pass = 0;
  uint8_t changed = 0;  // UiChange flags, valid while changeGeneration is the engine's
  uint64_t changeGeneration = 0;
  uint64_t madeGeneration = 0;  // made by CreateChild while the engine's changes had this number
};

class Object : public Lifetime, public UiFieldOwner {
 public:
  Object(Engine& engine, std::string name);
  ~Object() override;

  std::string name;
  std::string tag;
  RectTransform rect{this};

  Engine& engine() const { return *engine_; }
  Object* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  // Child order is significant (cells are row-major children); out of range throws.
  Object* GetChild(size_t index) const;
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
  Object* CreateChild(std::string childName);
  // Moves this object under newParent (nullptr: a scene root), at the end of its children.
  void SetParent(Object* newParent);
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();

  // Path of child names joined by '/', searched below this object (active or not).
  Object* Find(std::string_view path) const;
  // First object named `childName` anywhere below this one, in tree order.
  Object* FindDescendant(std::string_view childName) const;
  // Names from the root down, joined by '/'.
  std::string Path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyPending() const { return destroyPending_; }
  // Tells the UI that this object's drawing (kUiPaint) or placing (kUiLayout) changed.
  void MarkUiChanged(UiChange change);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    std::unique_ptr<T> component;
    {
      UiRevision::Adoption adoption;  // the fields made now belong to the new component
      component = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      Component* p = c.get();
      // Most look-ups name the component's own class, which a type check finds far more
      // cheaply than a cast.
      if (typeid(*p) == typeid(T)) return static_cast<T*>(p);
      if (auto* t = dynamic_cast<T*>(p)) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Engine;
  friend class UiLayout;
  struct MadeAsChild {};
  Object(Engine& engine, std::string name, MadeAsChild);
  void UiFieldChanged() override { MarkUiChanged(kUiLayout); }
  // Made by CreateChild since the UI last laid out and never placed: the UI places it as a new
  // child of its parent, so that what is done to it before then moves no other node.
  bool NewAndUnplaced() const;
  void AttachComponent(std::unique_ptr<Component> component);
  void PropagateActivation(bool becameActive);
  std::unique_ptr<Object> DetachChild(Object* child);

  Engine* engine_;
  Object* parent_ = nullptr;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable ObjectUiCache uiCache_;
};

}  // namespace eng
