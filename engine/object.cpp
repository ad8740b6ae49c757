#include "engine/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/behaviour.h"
#include "engine/engine.h"

namespace eng {

// Goes through the owner, so it needs a component that has already been attached.
Engine& Component::engine() const { return owner_->engine(); }

// Widgets that only draw redraw their object; those that place, clip or fade a subtree lay it
// out; canvases, cameras and scroll views reach further, and everything is laid out.
void Component::UiFieldChanged() {
  if (!owner_) {
    UiRevision::Bump();
    return;
  }
  switch (WidgetKind()) {
    case ComponentKind::Image:
    case ComponentKind::Text:
    case ComponentKind::Outline: owner_->MarkUiChanged(kUiPaint); break;
    case ComponentKind::Canvas:
    case ComponentKind::Camera:
    case ComponentKind::ScrollRect: UiRevision::Bump(); break;
    default: owner_->MarkUiChanged(kUiLayout); break;
  }
}

void Object::MarkUiChanged(UiChange change) {
  UiChanges& changes = engine_->uiChanges();
  ObjectUiCache& c = uiCache_;
  if (c.changeGeneration != changes.generation) {
    c.changeGeneration = changes.generation;
    c.changed = 0;
  }
  if ((c.changed & change) == change) return;
  const bool listed = c.changed != 0;
  c.changed = static_cast<uint8_t>(c.changed | change);
  if (listed || changes.overflowed) return;
  if (changes.objects.size() >= UiChanges::kMaxListed) {
    // So many at once that laying out everything is cheaper; also bounds the list when no UI
    // reads it.
    changes.overflowed = true;
    changes.objects.clear();
    return;
  }
  changes.objects.push_back(this);
}

// Making, moving, showing, hiding and destroying objects, and adding components, change what
// the UI shows: each moves the UI revision, except what only a new child not yet placed sees.
Object::Object(Engine& engine, std::string objectName) : name(std::move(objectName)), engine_(&engine) {
  UiRevision::Bump();
}

// A child is listed as a layout change of itself instead: the UI places it under its parent.
Object::Object(Engine& engine, std::string objectName, MadeAsChild) : name(std::move(objectName)), engine_(&engine) {}

Object::~Object() {
  UiRevision::Bump();
  // Children first, then components, so a component never outlives the objects below it.
  children_.clear();
  components_.clear();
}

Object* Object::GetChild(size_t index) const {
  if (index >= children_.size())
    throw std::out_of_range("child " + std::to_string(index) + " of \"" + name + "\", which has " +
                            std::to_string(children_.size()));
  return children_[index].get();
}

Object* Object::CreateChild(std::string childName) {
  std::unique_ptr<Object> child(new Object(*engine_, std::move(childName), MadeAsChild{}));
  child->parent_ = this;
  Object* raw = child.get();
  children_.push_back(std::move(child));
  raw->uiCache_.madeGeneration = engine_->uiChanges().generation;
  raw->MarkUiChanged(kUiLayout);
  return raw;
}

bool Object::NewAndUnplaced() const {
  return uiCache_.madeGeneration == engine_->uiChanges().generation && uiCache_.pass == 0;
}

// Hands ownership to the caller, so dropping the result destroys the child. Gives null, with
// nothing changed, when the object is not a direct child.
std::unique_ptr<Object> Object::DetachChild(Object* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void Object::SetParent(Object* newParent) {
  if (newParent == parent_) return;
  UiRevision::Bump();
  // Checked before anything is detached, so a throw leaves the tree as it was. A cycle would make
  // the walks up through parent_ endless.
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) throw std::invalid_argument("cannot parent \"" + name + "\" below itself");
  // Read before the move because the answer depends on the ancestors. Lifecycle calls follow only
  // if it differs afterwards, as when going from a shown parent to a hidden one.
  bool wasActive = activeInHierarchy();
  std::unique_ptr<Object> owned;
  if (parent_) {
    owned = parent_->DetachChild(this);
  } else {
    owned = engine_->TakeRoot(this);
  }
  if (!owned) return;
  if (newParent) {
    owned->parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  } else {
    engine_->roots_.push_back(std::move(owned));
  }
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) PropagateActivation(nowActive);
}

size_t Object::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : engine_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void Object::SetSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : engine_->roots_;
  size_t from = GetSiblingIndex();
  if (from >= list.size()) return;
  index = std::min(index, list.size() - 1);
  if (index == from) return;
  if (NewAndUnplaced()) MarkUiChanged(kUiLayout);
  else UiRevision::Bump();
  auto owned = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Object::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

// Each step takes the first direct child with the name and never backtracks: with two children
// called A, "A/B" looks only in the first. An empty path gives this object itself.
Object* Object::Find(std::string_view path) const {
  const Object* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& c : node->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(node);
}

// Depth first: a match deep below the first child wins over a second child of that name.
Object* Object::FindDescendant(std::string_view childName) const {
  for (auto& c : children_) {
    if (c->name == childName) return c.get();
    if (auto* found = c->FindDescendant(childName)) return found;
  }
  return nullptr;
}

std::string Object::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (active == activeSelf_) return;
  MarkUiChanged(kUiLayout);
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  if (parentActive) PropagateActivation(active);
}

// Walks the part of the subtree whose activeInHierarchy just changed.
void Object::PropagateActivation(bool becameActive) {
  if (engine_->UnderConstruction()) return;
  // By index: an Awake or OnEnable may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = components_[i]->AsBehaviour(); b && !b->destroyed_) {
      if (becameActive)
        engine_->EnableBehaviour(*b);
      else
        engine_->DisableBehaviour(*b);
    }
  // Lifecycle calls may restructure the tree; walk a snapshot of live children.
  std::vector<Ref<Object>> kids;
  // An earlier call may have destroyed a child, which empties its Ref, or moved it elsewhere,
  // which the parent check catches. A child whose own flag is off was inactive before and stays
  // so, hence its subtree is skipped.
  kids.reserve(children_.size());
  for (auto& c : children_) kids.emplace_back(c.get());
  for (auto& child : kids)
    if (Object* k = child.Get(); k && k->parent_ == this && k->activeSelf_) k->PropagateActivation(becameActive);
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
  component->owner_ = this;
  uiCache_.widgetsFound = false;
  Component* raw = component.get();
  const ComponentKind kind = raw->WidgetKind();
  if (NewAndUnplaced() && kind != ComponentKind::Canvas && kind != ComponentKind::Camera &&
      kind != ComponentKind::ScrollRect)
    MarkUiChanged(kUiLayout);
  else
    UiRevision::Bump();
  components_.push_back(std::move(component));
  raw->Attached();
  if (auto* b = raw->AsBehaviour()) {
    engine_->RegisterBehaviour(*b);
    if (engine_->UnderConstruction())
      engine_->constructedBehaviours_.emplace_back(b);
    else if (activeInHierarchy())
      engine_->EnableBehaviour(*b);
  }
}

}  // namespace eng
