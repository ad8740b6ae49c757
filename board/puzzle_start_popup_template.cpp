// The start popup's template: name, difficulty, size, price and reward lines, Play, the
// go-to-store button and the not-enough-gems message.
#include "board/board_template.h"
#include "board/puzzle_start_popup_ui.h"
#include "shell/panel_parts.h"

namespace tess {

void PuzzleStartPopup_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    root.rect.Stretch();
    eng::Ref<PuzzleStartPopup_UI> popup(root.AddComponent<PuzzleStartPopup_UI>());
    for (int n : BoardTemplate::kSides) {
      popup->hint_HorizontalText_PF.push_back(BoardTemplate::RowLabelPath(n));
      popup->hint_VerticalText_PF.push_back(BoardTemplate::ColumnLabelPath(n));
    }
    eng::Object* dim = panel_parts::Overlay(root);
    eng::Object* card = panel_parts::Card(*dim, {840, 980});
    panel_parts::PopAnimator(*card, "PopUpAnim2", 0.3f);
    popup->puzzleName_text = panel_parts::Label(*card, "puzzleName_text", "", 64, true, {0, -380}, {760, 100});
    popup->difficulty_text = panel_parts::Label(*card, "difficulty_text", "", 40, false, {0, -270}, {760, 60});
    popup->puzzleSize_text = panel_parts::Label(*card, "puzzleSize_text", "", 40, false, {0, -200}, {760, 60});
    popup->unlock_text = panel_parts::Label(*card, "unlock_text", "", 40, false, {0, -110}, {760, 60});
    popup->reward_text = panel_parts::Label(*card, "reward_text", "", 40, false, {0, -40}, {760, 60});
    for (auto [field, name] : {std::pair{&popup->heartImage_reward, "heartImage_reward"},
                               std::pair{&popup->coinImage_reward, "coinImage_reward"},
                               std::pair{&popup->lockImage, "lockImage"}, std::pair{&popup->puzzleIcon, "puzzleIcon"}}) {
      eng::Object* o = card->CreateChild(name);
      o->rect.Place({0.5f, 0.5f}, {0, 100}, {160, 160});
      o->AddComponent<eng::Image>()->raycastTarget = false;
      o->SetActive(false);
      *field = o;
    }
    eng::Text* short_ = panel_parts::Label(*card, "notEnoughGemsText", "Not enough gems", 36, false, {0, 230}, {760, 60});
    short_->color = eng::Color::Hex(0xD9534F);
    popup->notEnoughGemsText = short_->gameObject();
    short_->gameObject()->SetActive(false);
    popup->playButton = panel_parts::TextButton(*card, "playButton", "Play", true, {0, 340}, {480, 140},
                                                "PuzzleStartPopup_UI.playButton", [] {});
    popup->playButton->onClick.RemoveAll();  // bound to OnClick_PLAY_Button when the popup starts
    popup->play_Goto_STORE_Btn = panel_parts::TextButton(
        *card, "play_Goto_STORE_Btn", "Get gems", false, {0, 180}, {480, 120},
        "PuzzleStartPopup_UI.OnClick_Goto_Shop_Store", [popup] {
          if (popup) popup->OnClick_Goto_Shop_Store();
        });
    popup->play_Goto_STORE_Btn->gameObject()->SetActive(false);
    panel_parts::TextButton(*card, "backButton", "\u2190", false, {-340, -420}, {120, 120},
                            "PuzzleStartPopup_UI.OnBackButtonPressed", [popup] {
                              if (popup) popup->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
