/*
 * Shows a titled message on a card and gathers further messages while it stays open. Tell is the
 * way in: it gets the panel from Show and writes into the two texts that the template stored. The
 * OK button closes it through the animator kept in anim.
 */
#include "shell/notice_ui.h"

#include "shell/panel_parts.h"

namespace tess {

Notice_UI* Notice_UI::Tell(const std::string& title, const std::string& message) {
  // Must be worked out before Show, after which a new notice would look open too. A panel that is
  // closing or about to be destroyed counts as not open, so its old text is replaced.
  const bool wasOpen = instance.Get() && !instance->gameObject()->IsDestroyPending() && !instance->IsClosing();
  Notice_UI* notice = Show();
  eng::Text* titleText = notice->title_text.Get();
  eng::Text* body = notice->message_text.Get();
  if (wasOpen && body && !body->text.empty()) {
    // The first title stays. A second Tell("Saved", "Done") adds a blank line and "Saved: Done"
    // below the earlier message.
    body->text += "\n\n" + title + ": " + message;
  } else {
    if (titleText) titleText->text = title;
    if (body) body->text = message;
  }
  return notice;
}

void Notice_UI::OnBackButtonPressed() { CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay); }

void Notice_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<Notice_UI> panel(root.AddComponent<Notice_UI>());
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), {920, 900});
    // Uses the same state and delay as OnBackButtonPressed; keep the two in step.
    panel->anim = panel_parts::PopAnimator(*card, kPopUpCloseState, kPopUpCloseDelay);
    panel->title_text = panel_parts::Label(*card, "title", "", 60, true, {0, -340}, {840, 120});
    eng::Text* body = panel_parts::Label(*card, "message", "", 38, false, {0, -20}, {820, 480});
    body->wrap = true;
    panel->message_text = body;
    panel_parts::TextButton(*card, "okButton", "OK", true, {0, 330}, {400, 140}, "Notice_UI.OnBackButtonPressed",
                            [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
