/*
 * Shows a rounded ring while a button's Outline is enabled. Attach makes the Outline transparent
 * but keeps it as the on/off flag, and Update copies that flag to the ring.
 */
#include "shell/selection_ring.h"

#include "engine/ui_components.h"
#include "shell/look.h"

namespace tess {

SelectionRing* SelectionRing::Attach(eng::Object& button) {
  auto* outline = button.GetComponent<eng::Outline>();
  if (!outline) outline = button.AddComponent<eng::Outline>();
  outline->effectColor = look::kPrimary.WithAlpha(0);  // the ring stands in for it
  eng::Object* o = button.CreateChild("selectedRing");
  o->rect.Stretch(-look::kSelectionRingGap);
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = look::SelectionRingSprite();
  image->color = look::kPrimary;
  image->raycastTarget = false;
  auto* self = button.AddComponent<SelectionRing>();
  self->ring = o;
  // Sets the ring right at once, without waiting for the first Update.
  o->SetActive(outline->enabled);
  return self;
}

void SelectionRing::Update() {
  auto* outline = gameObject()->GetComponent<eng::Outline>();
  if (eng::Object* r = ring.Get()) {
    // A missing Outline counts as off, and SetActive is called only when the state differs.
    const bool on = outline && outline->enabled;
    if (r->activeSelf() != on) r->SetActive(on);
  }
}

}  // namespace tess
