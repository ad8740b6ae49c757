/*
 * Builds the object trees that panel templates are made of. ShellCard shows the order: Overlay
 * stretches the root and adds the dim, Card goes on the dim, and PopAnimator goes on the card.
 * Labels and buttons then become children of the card, so they move and fade with it while the dim
 * stays still.
 */
#include "shell/panel_parts.h"

#include "shell/look.h"

namespace tess::panel_parts {

namespace {
const eng::Color& kSurface = look::kSurface;
const eng::Color& kInk = look::kInk;
const eng::Color& kPrimary = look::kPrimary;
const eng::Color& kOverlay = look::kOverlay;
}  // namespace

eng::Object* Overlay(eng::Object& panelRoot) {
  panelRoot.rect.Stretch();
  // SafeAreaAdjuster::AttachToPanel looks for a direct child of the root with this exact name.
  // Under another name the whole panel, dim included, would shrink to the safe area.
  eng::Object* dim = panelRoot.CreateChild("overlay");
  dim->rect.Stretch();
  dim->AddComponent<eng::Image>()->color = kOverlay;
  return dim;
}

eng::Object* Card(eng::Object& parent, eng::Vec2 size) {
  // The shadow and the surface are the card's first children, so the open and close
  // animations scale and fade them with everything else on the card.
  eng::Object* card = parent.CreateChild("card");
  card->rect.Place({0.5f, 0.5f}, {0, 0}, size);
  eng::Object* shadow = card->CreateChild("shadow");
  // A negative inset makes the shadow larger than the card on every side, so it must not catch
  // taps out there.
  shadow->rect.Stretch(-look::ShadowGrow());
  shadow->rect.anchoredPosition = {0, look::kShadowOffsetY};
  auto* shade = shadow->AddComponent<eng::Image>();
  shade->sprite = look::ShadowSprite();
  shade->raycastTarget = false;
  eng::Object* surface = card->CreateChild("surface");
  surface->rect.Stretch();
  auto* image = surface->AddComponent<eng::Image>();
  image->sprite = look::PanelSprite();
  image->color = kSurface;
  return card;
}

eng::Text* Label(eng::Object& parent, const std::string& name, const std::string& text,
                 float fontSize, bool bold, eng::Vec2 position, eng::Vec2 size) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place({0.5f, 0.5f}, position, size);
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->bold = bold;
  t->color = kInk;
  return t;
}

eng::Button* TextButton(eng::Object& parent, const std::string& name, const std::string& text,
                        bool primary, eng::Vec2 position, eng::Vec2 size,
                        const std::string& handlerName, std::function<void()> handler) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place({0.5f, 0.5f}, position, size);
  // Filled primary for the main action, an outlined ring for the others.
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = primary ? look::ButtonSprite() : look::OutlinedButtonSprite();
  image->color = kPrimary;
  auto* button = o->AddComponent<eng::Button>();
  button->onClick.Add(handlerName, std::move(handler));
  // The settings template finds this label as the button's first child holding a Text.
  eng::Object* label = o->CreateChild("Text");
  label->rect.Stretch();
  auto* t = label->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = 44;
  t->bold = true;
  t->color = primary ? look::kOnPrimary : kPrimary;
  return button;
}

eng::Animator* PopAnimator(eng::Object& target, const std::string& closeState, float closeSeconds) {
  auto* anim = target.AddComponent<eng::Animator>();
  // The look's own states come first. If they already include `closeState`, `closeSeconds` has no
  // effect, so the delay a panel passes to CloseAnimated has to suit the look's length.
  look::AddPanelAnimations(*anim);
  // A close state of its own length, when a panel asks for one the look does not define.
  if (!anim->states.count(closeState))
    anim->AddTween(closeState, {0, {1, 1}, 1, {0, 0}}, {0, {0.9f, 0.9f}, 0, {0, 0}}, closeSeconds);
  anim->Play("Open");
  return anim;
}

}  // namespace tess::panel_parts

namespace tess::panel_parts {

eng::Object* ShellCard(eng::Object& root, const std::string& title, const std::string& closeState,
                       float closeSeconds, eng::Animator** animOut) {
  eng::Object* card = Card(*Overlay(root), {880, 900});
  eng::Animator* anim = PopAnimator(*card, closeState, closeSeconds);
  if (animOut) *animOut = anim;
  // Positions run from the card's centre with y growing downwards: the card's top edge is at -450,
  // so a title 120 tall centred at -330 starts 60 below it.
  Label(*card, "title", title, 72, true, {0, -330}, {800, 120});
  return card;
}

// Returns the word alone, without the number; negative amounts take `many`.
std::string CountWord(long long amount, std::string_view one, std::string_view many) {
  return std::string(amount == 1 ? one : many);
}

}  // namespace tess::panel_parts
