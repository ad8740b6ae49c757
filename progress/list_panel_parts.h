// Pieces both list screens are made of: the screen below the top bar, the header row with the
// back button, a title and a count, and the scroll view whose content holds the tiles.
#pragma once
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ui_components.h"

namespace tess::list_parts {

// Height of the top bar the lists leave in view.
inline constexpr float kTopBar = 180;
inline constexpr float kHeaderHeight = 150;
inline constexpr float kCountChipWidth = 220;  // the solved count at the header's right

// Fills `root` below the top bar with the paper background.
void Screen(eng::Object& root);
// The back button at the header's left, bound to `handlerName`.
eng::Button* BackButton(eng::Object& root, const std::string& handlerName, std::function<void()> handler);
// The header's title, centred.
eng::Text* Title(eng::Object& root, const char* name);
// The count at the header's right ("3/12"), with a tick before it.
eng::Text* Count(eng::Object& root, const char* name);
// A vertical scroll view under the header; `contentOut` is its content, anchored at the top
// and as tall as its sizeDelta.y.
eng::ScrollRect* ScrollView(eng::Object& root, eng::Object** contentOut);

}  // namespace tess::list_parts
