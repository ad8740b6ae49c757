#include "shell/spoken_title.h"

#include <deque>

#include "engine/text.h"
#include "platform/screen_reader.h"

namespace tess {

namespace {

// Breadth first, so that a panel's heading wins over a row's label of the same name.
const eng::Text* Shallowest(const eng::Object& root, const std::string& name) {
  std::deque<const eng::Object*> queue{&root};
  while (!queue.empty()) {
    const eng::Object* o = queue.front();
    queue.pop_front();
    if (!o->activeInHierarchy()) continue;
    if (o->name == name)
      if (const auto* text = o->GetComponent<eng::Text>(); text && text->enabled && !text->text.empty()) return text;
    for (const auto& child : o->Children()) queue.push_back(child.get());
  }
  return nullptr;
}

}  // namespace

std::string SpokenTitle::TitleOf(const eng::Object& root, const std::vector<std::string>& names) {
  std::string title;
  for (const std::string& name : names)
    if (const eng::Text* text = Shallowest(root, name)) title += (title.empty() ? "" : ", ") + text->text;
  return title;
}

void SpokenTitle::Start() {
  // A screen that gave way at once (the tutorial's set list) was never there for the player.
  if (gameObject()->IsDestroyPending()) return;
  plat::ScreenReader::Say(TitleOf(*gameObject(), names));
}

}  // namespace tess
