/*
 * Registers `expect why`, which checks what the open "Why?" card highlights. Validate accepts or
 * refuses the words. The check then joins them with spaces and compares them with Shown, which
 * describes the card in the same form. The match is on text, so the cells must be listed in the
 * order of the card's targets.
 */
#include "board/why_script.h"

#include <optional>
#include <string>
#include <vector>

#include "board/why_card_ui.h"
#include "engine/script_driver.h"

namespace tess {

namespace {

using Args = eng::ScriptDriver::Args;
using Driver = eng::ScriptDriver;

constexpr const char* kUsage = "usage: expect why row|column N [cells A B ...] | wrong R C | none";

std::string Validate(const Args& a) {
  if (a.size() == 1 && a[0] == "none") return "";
  if (a.size() == 3 && a[0] == "wrong") return Driver::Index(a[1]) && Driver::Index(a[2]) ? "" : kUsage;
  if (a.size() < 2 || (a[0] != "row" && a[0] != "column") || !Driver::Index(a[1])) return kUsage;
  if (a.size() == 2) return "";
  // At least one position must follow "cells".
  if (a[2] != "cells" || a.size() < 4) return kUsage;
  for (size_t i = 3; i < a.size(); ++i)
    if (!Driver::Index(a[i])) return kUsage;
  return "";
}

// What the open card highlights, in the words of the expectation.
std::string Shown() {
  const WhyCard_UI* card = WhyCard_UI::instance.Get();
  // A card on its way out already counts as "none".
  if (!card || card->IsClosing() || card->gameObject()->IsDestroyPending()) return "none";
  const WhyAnswer& a = card->answer();
  if (a.kind == WhyAnswer::Kind::WrongMark)
    return "wrong " + std::to_string(a.wrongRow) + " " + std::to_string(a.wrongCol);
  // An open card with a Solved or Stuck answer highlights nothing, so it reads as "none" too.
  if (a.kind != WhyAnswer::Kind::Deduction) return "none";
  std::string s = std::string(a.deduction.isRow ? "row " : "column ") + std::to_string(a.deduction.line) + " cells";
  // The line is already named, so only the other coordinate is listed: targets (4, 1) and (4, 3)
  // of row 4 give "row 4 cells 1 3".
  for (const WhyQuestion::Target& t : card->targets()) s += " " + std::to_string(a.deduction.isRow ? t.col : t.row);
  return s;
}

}  // namespace

void RegisterWhyScript() {
  eng::ScriptDriver::RegisterExpectation(
      "why", {Validate, [](eng::Engine&, const Args& a) {
                std::string want;
                for (const std::string& w : a) want += (want.empty() ? "" : " ") + w;
                const std::string shown = Shown();
                // Without "cells" only the line is compared.
                const bool lineOnly = (a[0] == "row" || a[0] == "column") && a.size() == 2;
                // For "none" or "wrong R C" the search finds nothing and substr keeps the whole
                // text, which then differs from the wanted line.
                const std::string seen = lineOnly ? shown.substr(0, shown.find(" cells")) : shown;
                if (seen == want) return eng::ScriptCheck::Held();
                return eng::ScriptCheck::Failed("why " + want, shown);
              }});
}

}  // namespace tess
