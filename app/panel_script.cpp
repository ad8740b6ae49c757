#include "app/panel_script.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/script_driver.h"
#include "engine/button_overlaps.h"
#include "engine/text_contrast.h"
#include "engine/text_overlaps.h"
#include "engine/ui_system.h"
#include "app/panel_registry.h"
#include "board/cell.h"
#include "shell/look.h"

namespace tess {

std::vector<eng::TextContrast::Reading> TextReadings(eng::Engine& engine) {
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  ui.Layout();
  ui.BuildDrawList();
  // Not there to be read: a cell's cross (a mark drawn with a glyph) and a settled clue number,
  // which fades under its strike on purpose.
  std::vector<eng::Rect> marks;
  engine.ForEachObject([&](eng::Object& o) {
    if (!o.activeInHierarchy() || !o.GetComponent<eng::Text>()) return;
    const bool cross = (o.name == "Cross" || o.name == "RedCross") && o.Parent() && o.Parent()->GetComponent<Cell>();
    const bool struck = o.ChildCount() > 0 && o.GetChild(0)->name == "Strike" && o.GetChild(0)->activeInHierarchy();
    if (cross || struck) marks.push_back(ui.ScreenRect(o));
  });
  // Texts at the look's disabled opacity belong to controls that cannot be used; the overlay
  // under a popup dims what is not there to be read.
  auto readings = eng::TextContrast::Measure(ui, ui.CurrentDrawList(), engine.screen().width, engine.screen().height,
                                             look::kDisabledAlpha + 0.01f, look::kOverlay.a * 0.5f);
  std::erase_if(readings, [&](const eng::TextContrast::Reading& r) {
    return std::find(marks.begin(), marks.end(), r.dst) != marks.end();
  });
  return readings;
}

namespace {
std::string Ratio(float r) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f : 1", static_cast<double>(r));
  return buf;
}
}  // namespace

void RegisterPanelScript() {
  eng::ScriptDriver::Expectation panel;
  panel.validate = [](const eng::ScriptDriver::Args& args) -> std::string {
    if (args.size() != 2 || (args[1] != "open" && args[1] != "closed"))
      return "usage: expect panel CLASS open|closed";
    if (!PanelIsOpen(args[0])) return "no panel class \"" + args[0] + "\"";
    return "";
  };
  panel.check = [](eng::Engine&, const eng::ScriptDriver::Args& args) {
    const bool open = PanelIsOpen(args[0]).value_or(false);
    if (open == (args[1] == "open")) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("panel " + args[0] + " " + args[1], open ? "open" : "closed");
  };
  eng::ScriptDriver::RegisterExpectation("panel", std::move(panel));

  // `expect texts apart`: no text on the screen runs into another. `expect texts readable`:
  // every text there to be read stands out from what is drawn under it by 4.5 : 1 or more.
  eng::ScriptDriver::Expectation texts;
  texts.validate = [](const eng::ScriptDriver::Args& args) -> std::string {
    return args.size() == 1 && (args[0] == "apart" || args[0] == "readable") ? "" : "usage: expect texts apart|readable";
  };
  texts.check = [](eng::Engine& engine, const eng::ScriptDriver::Args& args) {
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    if (args[0] == "readable") {
      std::string faint;
      for (const auto& r : TextReadings(engine))
        if (r.ratio < kMinTextContrast) faint += (faint.empty() ? "\"" : "; \"") + r.text + "\" " + Ratio(r.ratio);
      if (faint.empty()) return eng::ScriptCheck::Held();
      return eng::ScriptCheck::Failed("every text at 4.5 : 1 or more", faint);
    }
    const auto overlaps = eng::TextOverlaps::Find(ui, ui.CurrentDrawList(), engine.screen().width, engine.screen().height);
    if (overlaps.empty()) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("no text over another", eng::TextOverlaps::Describe(overlaps));
  };
  eng::ScriptDriver::RegisterExpectation("texts", std::move(texts));

  // `expect palette light|dark`: the palette the screens are drawn in now.
  eng::ScriptDriver::Expectation palette;
  palette.validate = [](const eng::ScriptDriver::Args& args) -> std::string {
    return args.size() == 1 && (args[0] == "light" || args[0] == "dark") ? "" : "usage: expect palette light|dark";
  };
  palette.check = [](eng::Engine&, const eng::ScriptDriver::Args& args) {
    const std::string now = look::CurrentPalette().name;
    if (now == args[0]) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("palette " + args[0], now);
  };
  eng::ScriptDriver::RegisterExpectation("palette", std::move(palette));
  // `expect buttons apart`: no tap target on the screen runs into another.
  eng::ScriptDriver::Expectation buttons;
  buttons.validate = [](const eng::ScriptDriver::Args& args) -> std::string {
    return args.size() == 1 && args[0] == "apart" ? "" : "usage: expect buttons apart";
  };
  buttons.check = [](eng::Engine& engine, const eng::ScriptDriver::Args&) {
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    const auto overlaps = eng::ButtonOverlaps::Find(ui, engine.screen().width, engine.screen().height);
    if (overlaps.empty()) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("no button over another", eng::ButtonOverlaps::Describe(overlaps));
  };
  eng::ScriptDriver::RegisterExpectation("buttons", std::move(buttons));
}

}  // namespace tess
