#include "shell/panel_parts.h"

namespace tess::panel_parts {

namespace {
const eng::Color kSurface = eng::Color::Hex(0xFFFFFF);
const eng::Color kInk = eng::Color::Hex(0x26304A);
const eng::Color kPrimary = eng::Color::Hex(0x3D6FE0);
const eng::Color kOverlay = eng::Color::Hex(0x000000, 0.45f);
}  // namespace

eng::Object* Overlay(eng::Object& panelRoot) {
  panelRoot.rect.Stretch();
  eng::Object* dim = panelRoot.CreateChild("overlay");
  dim->rect.Stretch();
  dim->AddComponent<eng::Image>()->color = kOverlay;
  return dim;
}

eng::Object* Card(eng::Object& parent, eng::Vec2 size) {
  eng::Object* card = parent.CreateChild("card");
  card->rect.Place({0.5f, 0.5f}, {0, 0}, size);
  card->AddComponent<eng::Image>()->color = kSurface;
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
  auto* image = o->AddComponent<eng::Image>();
  image->color = primary ? kPrimary : kSurface;
  if (!primary) {
    auto* outline = o->AddComponent<eng::Outline>();
    outline->effectColor = kPrimary;
    outline->effectDistance = 4;
  }
  auto* button = o->AddComponent<eng::Button>();
  button->onClick.Add(handlerName, std::move(handler));
  eng::Object* label = o->CreateChild("Text");
  label->rect.Stretch();
  auto* t = label->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = 44;
  t->bold = true;
  t->color = primary ? kSurface : kPrimary;
  return button;
}

eng::Animator* PopAnimator(eng::Object& target, const std::string& closeState, float closeSeconds) {
  auto* anim = target.AddComponent<eng::Animator>();
  anim->states["PopUpAnim"] = {{{0, {0.9f, 0.9f}, 0, {0, 0}}, {0.2f, {1, 1}, 1, {0, 0}}}, false};
  anim->states[closeState] = {{{0, {1, 1}, 1, {0, 0}}, {closeSeconds, {0.9f, 0.9f}, 0, {0, 0}}}, false};
  anim->Play("PopUpAnim");
  return anim;
}

}  // namespace tess::panel_parts

namespace tess::panel_parts {

eng::Object* ShellCard(eng::Object& root, const std::string& title, const std::string& closeState,
                       float closeSeconds, eng::Animator** animOut) {
  eng::Object* card = Card(*Overlay(root), {880, 900});
  eng::Animator* anim = PopAnimator(*card, closeState, closeSeconds);
  if (animOut) *animOut = anim;
  Label(*card, "title", title, 72, true, {0, -330}, {800, 120});
  return card;
}

}  // namespace tess::panel_parts
