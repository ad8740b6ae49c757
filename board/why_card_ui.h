// The card of a "Why?" answer: one sentence, a button that marks what it explains (or clears
// the wrong mark) as one undoable step, and a close button that Back presses. It highlights the
// line and the cells it talks about on the board, and keeps itself off them, wherever the
// screen's shape and the board's zoom put them.
#pragma once
#include <string>
#include <vector>

#include "board/why_question.h"
#include "content/technique_solver.h"
#include "engine/engine.h"
#include "engine/math_types.h"
#include "shell/panel.h"

namespace tess {

class WhyCard_UI : public Panel<WhyCard_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/WhyCard_UI";
  static inline const std::vector<std::string> kSpokenTitle{"sentence"};  // the card is its sentence
  static eng::Object* PanelParent() { return GameManagerMainCanvas(); }
  // Card measures, reference units.
  static constexpr float kMaxWidth = 1000, kMinWidth = 560, kPadding = 28, kFont = 36;
  static constexpr float kButtonWidth = 210, kButtonHeight = 96, kMargin = 36;

  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Object> card, unitProbe;
  eng::Ref<eng::Text> sentence_text;
  eng::Ref<eng::Text> markButton_text;
  eng::Ref<eng::Object> markButton, closeButton;

  // Shows `answer` with its sentence on the live board, replacing what the card showed.
  void Present(const WhyAnswer& answer, const std::string& sentence);
  void OnBackButtonPressed();
  // Marks the answer's cells as it settles them (or clears the wrong mark), then closes.
  void OnClick_Card();

  const WhyAnswer& answer() const { return answer_; }
  const std::vector<WhyQuestion::Target>& targets() const { return targets_; }
  // Screen pixels the card keeps off: the line's cells and clue strip (the wrong mark's cell
  // and its row's strip), as far as they are in view; empty before the first layout.
  eng::Rect Avoided() const { return avoided_; }

  static void RegisterTemplate(eng::Engine& engine);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Highlight();
  void ClearHighlight();
  void Place();
  bool Settled() const;
  bool BasisLost() const;
  // Height of the card for a card width, reference units.
  float CardHeight(float width) const;

  WhyAnswer answer_;
  std::vector<WhyQuestion::Target> targets_;
  bool presented_ = false;
  std::vector<CURRENT_STATUS> basis_;  // the marks it was asked about
  eng::Ref<eng::Object> board_;  // the cell container the answer is for
  std::vector<eng::Ref<eng::Object>> marks_;  // highlight objects on the board
  eng::Rect avoided_;
  // The last measure of the sentence, so a card at rest does not break lines every frame.
  mutable std::string measuredText_;
  mutable float measuredWidth_ = -1, measuredHeight_ = 0;
};

}  // namespace tess
