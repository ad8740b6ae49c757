// Building blocks of panel templates: the dimming overlay, the popup card, titles, text and
// buttons, and the open/close animator states.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui_components.h"

namespace tess::panel_parts {

// Full-screen dim that also keeps taps from reaching what is under the panel.
eng::Object* Overlay(eng::Object& panelRoot);
// A centred surface card of the given size (reference units) on the overlay.
eng::Object* Card(eng::Object& parent, eng::Vec2 size);
eng::Text* Label(eng::Object& parent, const std::string& name, const std::string& text,
                 float fontSize, bool bold, eng::Vec2 position, eng::Vec2 size);
// A button at `position` (from the card's centre) whose click calls `handler`, registered
// under `handlerName` ("PausePanel_UI.On_HOME_Pressed") so logs and scripts can find it.
eng::Button* TextButton(eng::Object& parent, const std::string& name, const std::string& text,
                        bool primary, eng::Vec2 position, eng::Vec2 size,
                        const std::string& handlerName, std::function<void()> handler);
// Animator with the open pop ("Open", played at once) and the close state `closeState`
// lasting `closeSeconds`.
eng::Animator* PopAnimator(eng::Object& target, const std::string& closeState, float closeSeconds);
// The word for an amount: `one` for exactly 1 ("1 Gem"), `many` otherwise ("0 Gems", "3 Gems").
std::string CountWord(long long amount, std::string_view one, std::string_view many);

}  // namespace tess::panel_parts

namespace tess::panel_parts {

// A stand-in template for a panel whose own screen comes later: its class, an animator with
// the close state and a card with its title and (when `closeHandler` is given) a close button.
eng::Object* ShellCard(eng::Object& root, const std::string& title, const std::string& closeState,
                       float closeSeconds, eng::Animator** animOut);

}  // namespace tess::panel_parts
