/*
 * Carries a parsed script out against the engine, one command at a time, as pointer and key input,
 * clock time and checks. LoadFile turns a file into a Script, Run passes its commands in order to
 * Execute, and the first ScriptCheck that does not hold becomes the failure text and ends the run.
 * Commands that touch the screen go through PointAt, which resolves the target, scrolls it into
 * view and gives the centre of its box. The pointer's last position outlives a command, so a press
 * and its later release must go through the same driver. Locate and Holds parse a single line and
 * use the same steps without a script file.
 */
#include "engine/script_driver.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <cstdio>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/script_expectations.h"
#include "engine/script_parser.h"
#include "engine/scroll_rect.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace eng {

std::optional<Script> ScriptDriver::Parse(std::string_view text, const std::string& fileName,
                                          std::vector<std::string>& errors) {
  return ScriptParser::Parse(text, fileName, errors);
}

ScriptDriver::ScriptDriver(Engine& engine) : engine_(engine) { UiSystem::Install(engine_); }

// Finds the target's object, or returns null with the reason in `why`. A path can give an inactive
// object: expectations take it as it is, while PointAt refuses it.
Object* ScriptDriver::Resolve(const ScriptTarget& target, std::string& why) {
  switch (target.kind) {
    case ScriptTarget::Kind::Path: {
      Object* o = engine_.Find(target.text);
      if (!o) why = "no object at " + QuoteScriptText(target.text);
      return o;
    }
    case ScriptTarget::Kind::Handler: {
      // The button a player could see: active in the hierarchy, bound to that handler.
      for (Button* b : engine_.FindComponents<Button>(false))
        if (b->onClick.Has(target.text) && b->gameObject()->activeInHierarchy()) return b->gameObject();
      why = "no visible button bound to " + target.text;
      return nullptr;
    }
    case ScriptTarget::Kind::Extension: {
      const ScriptWords::TargetWord* word = ScriptWords::FindTarget(target.text);
      if (!word || !word->resolver) {
        why = "no target kind " + QuoteScriptText(target.text);
        return nullptr;
      }
      Object* o = word->resolver(engine_, target.args, why);
      // A resolver that explains its own failure keeps its words; otherwise the target as written
      // is named. This relies on `why` being empty on entry.
      if (!o && why.empty()) why = "no " + target.Describe();
      return o;
    }
  }
  return nullptr;
}

// Gives the point to touch, but not without side effects: scroll views around the target may be
// moved, even when the caller only asks where it is.
std::optional<Vec2> ScriptDriver::PointAt(const ScriptTarget& target, std::string& why) {
  Object* o = Resolve(target, why);
  if (!o) return std::nullopt;
  if (!o->activeInHierarchy()) {
    why = target.Describe() + " inactive";
    return std::nullopt;
  }
  ScrollIntoView(*o);
  UiSystem& ui = UiSystem::Install(engine_);
  // Scrolling changes anchored positions only, so the layout has to be computed again before the
  // target's box is read.
  ui.Layout();
  Rect r = ui.ScreenRect(*o);
  if (r == Rect{}) {
    why = target.Describe() + " not placed on the screen";
    return std::nullopt;
  }
  return r.Center();
}

// Works outward from the nearest scroll view. Each one is laid out afresh, because a move made in
// an inner view changes where the target lies in the outer ones.
void ScriptDriver::ScrollIntoView(Object& o) {
  UiSystem& ui = UiSystem::Install(engine_);
  for (Object* p = o.Parent(); p; p = p->Parent()) {
    auto* sr = p->GetComponent<ScrollRect>();
    Object* content = sr && sr->enabled ? sr->content.Get() : nullptr;
    if (!content) continue;
    ui.Layout();
    const Rect view = ui.ScreenRect(*p), target = ui.ScreenRect(o);
    const int ci = ui.layout().IndexOf(content);
    if (view == Rect{} || target == Rect{} || ci < 0) continue;
    // The move that brings the target's far edge in, or its near edge when it is larger.
    auto shift = [](float start, float size, float viewStart, float viewSize) {
      // With a view from 0 to 100, a target at 90 of size 30 ends at 120 and moves by max(-20,
      // -90) = -20. One at 10 of size 150 moves by max(-60, -10) = -10, which puts its start at
      // the view's start.
      if (start + size > viewStart + viewSize) return std::max(viewStart + viewSize - (start + size), viewStart - start);
      return start < viewStart ? viewStart - start : 0.0f;
    };
    const float dx = sr->horizontal ? shift(target.x, target.w, view.x, view.w) : 0;
    const float dy = sr->vertical ? shift(target.y, target.h, view.y, view.h) : 0;
    if (dx == 0 && dy == 0) continue;
    float unit = ui.layout().UnitScale(ci);
    if (unit <= 0) unit = 1;
    // The shift is in screen pixels and the position in the content's own units: -20 pixels at a
    // unit scale of 2 moves it by -10.
    content->rect.anchoredPosition = content->rect.anchoredPosition + Vec2{dx / unit, dy / unit};
  }
}

// Each change of pointer or key is followed by a tick, so the engine runs a frame with that state
// before the next change. A tap therefore takes two frames, and a press one, staying down until a
// release.
ScriptCheck ScriptDriver::Execute(const ScriptCommand& c) {
  using Op = ScriptCommand::Op;
  UiSystem& ui = UiSystem::Install(engine_);
  std::string why;
  switch (c.op) {
    case Op::Frames: engine_.RunFrames(static_cast<int>(c.number)); return ScriptCheck::Held();
    case Op::Wait: engine_.RunSeconds(c.number); return ScriptCheck::Held();
    case Op::Clock: engine_.wallClock().Advance(c.number); return ScriptCheck::Held();
    case Op::Tap:
    case Op::Press: {
      auto at = PointAt(c.targets.front(), why);
      if (!at) return ScriptCheck::Failed(c.targets.front().Describe() + " on screen", why);
      pointer_ = *at;
      ui.PointerDown(*at);
      engine_.Tick();
      if (c.op == Op::Tap) {
        ui.PointerUp(*at);
        engine_.Tick();
      }
      return ScriptCheck::Held();
    }
    case Op::Release:
      ui.PointerUp(pointer_);
      engine_.Tick();
      return ScriptCheck::Held();
    case Op::Drag:
    case Op::ButtonDrag: {
      // The primary button, or the mouse's right or middle one (a pan).
      const bool primary = c.op == Op::Drag;
      // Reads `pointer_` when called, so the button is let go at the last point reached. A drag
      // over three targets takes four ticks: down, two moves, up.
      auto up = [&] {
        primary ? ui.PointerUp(pointer_) : ui.PanButtonUp(pointer_);
        engine_.Tick();
      };
      for (size_t i = 0; i < c.targets.size(); ++i) {
        // Each target is located only when its turn comes, since the tick before may have moved
        // it.
        auto at = PointAt(c.targets[i], why);
        if (!at) {
          if (i > 0) up();  // let go where the pointer is, so a failed drag leaves nothing held
          return ScriptCheck::Failed(c.targets[i].Describe() + " on screen", why);
        }
        pointer_ = *at;
        if (i > 0) ui.PointerMove(*at);
        else if (primary) ui.PointerDown(*at);
        else ui.PanButtonDown(*at);
        engine_.Tick();
      }
      up();
      return ScriptCheck::Held();
    }
    case Op::Key:
      if (c.word == "down" || c.word == "tap") {
        ui.Key(c.key, true);
        engine_.Tick();
      }
      if (c.word == "up" || c.word == "tap") {
        ui.Key(c.key, false);
        engine_.Tick();
      }
      return ScriptCheck::Held();
    case Op::Screenshot:
      if (ui.Screenshot(c.value)) return ScriptCheck::Held();
      return ScriptCheck::Failed("a screenshot written to " + c.value, "it could not be written");
    case Op::ExpectTarget: {
      // A null object is passed on together with `why`, leaving the verdict on a missing target to
      // the expectation.
      Object* o = Resolve(c.targets.front(), why);
      return ScriptExpectations::OnTarget(c, o, why);
    }
    case Op::ExpectPref: return ScriptExpectations::Pref(c, engine_.store());
    case Op::ExpectFile: return ScriptExpectations::File(c, engine_.dataDirectory());
    case Op::ExpectLog: return ScriptExpectations::Log(c);
    case Op::ExpectExtension: {
      const ScriptWords::Expectation* word = ScriptWords::FindExpectation(c.word);
      // Drops the seven characters of "expect ", so "expect wallet 5" is reported as "wallet 5". A
      // shorter source would make substr throw.
      if (!word || !word->check) return ScriptCheck::Failed(c.source.substr(7), "no handler for expect " + c.word);
      ScriptCheck result = word->check(engine_, c.args);
      if (!result.held && result.expected.empty()) result.expected = c.source.substr(7);
      return result;
    }
    case Op::CommandExtension: {
      const ScriptWords::Expectation* word = ScriptWords::FindCommand(c.word);
      if (!word || !word->check) return ScriptCheck::Failed(c.source, "no handler for " + c.word);
      ScriptCheck result = word->check(engine_, c.args);
      if (!result.held && result.expected.empty()) result.expected = c.source;
      return result;
    }
  }
  return ScriptCheck::Held();
}

// Nothing is undone on failure: the engine stays as the failed line left it, including a button
// pressed by an earlier line.
bool ScriptDriver::Run(const Script& script, std::string& failure) {
  for (const ScriptCommand& c : script.commands) {
    ScriptCheck result;
    // A throwing extension fails its line instead of ending the run unexplained.
    try {
      result = Execute(c);
    } catch (const std::exception& e) {
      result = ScriptCheck::Failed("the line to run", std::string("an exception: ") + e.what());
    } catch (...) {
      result = ScriptCheck::Failed("the line to run", "an exception");
    }
    if (!result.held) {
      failure = "script " + script.fileName + ":" + std::to_string(c.line) + ": " + ScriptExcerpt(c.source, 200) +
                ": expected " + ScriptExcerpt(result.expected, 400) + ", saw " + ScriptExcerpt(result.saw, 400);
      return false;
    }
  }
  return true;
}

// Borrows the parser by putting "press" before the target; the command is never executed, only its
// target is used. Text that gives several commands or targets is refused.
std::optional<Vec2> ScriptDriver::Locate(std::string_view target, std::string& why) {
  std::vector<std::string> errors;
  auto script = Parse("press " + std::string(target), "target", errors);
  if (!script || script->commands.size() != 1 || script->commands[0].targets.size() != 1) {
    why = errors.empty() ? "not one target" : errors.front();
    return std::nullopt;
  }
  return PointAt(script->commands[0].targets[0], why);
}

bool ScriptDriver::Holds(std::string_view expectLine, std::string& failure) {
  using Op = ScriptCommand::Op;
  std::vector<std::string> errors;
  auto script = Parse(expectLine, "check", errors);
  if (!script || script->commands.size() != 1) {
    failure = errors.empty() ? "not one line" : errors.front();
    return false;
  }
  // Checked before Run, so that a line such as a tap or a wait is turned down without being
  // carried out.
  const Op op = script->commands[0].op;
  if (op != Op::ExpectTarget && op != Op::ExpectPref && op != Op::ExpectFile && op != Op::ExpectLog &&
      op != Op::ExpectExtension) {
    failure = "not an expect line";
    return false;
  }
  return Run(*script, failure);
}

// The whole word must be digits that fit an int: "12" gives 12, while "12a", "+3", "-1", an empty
// word and an overflowing number give nothing.
std::optional<int> ScriptDriver::Index(std::string_view word) {
  int v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || v < 0) return std::nullopt;
  return v;
}

int ScriptDriver::RunFile(Engine& engine, const std::string& path) {
  std::optional<Script> script;
  // Code 0 means `script` holds a value, which the dereference below depends on.
  if (int code = LoadFile(path, script); code != 0) return code;
  return RunLoaded(engine, *script, path);
}

// `script` is assigned only once the text has been read, and is empty after a syntax error.
// Callers should go by the returned code, since an earlier refusal leaves the old value in place.
int ScriptDriver::LoadFile(const std::string& path, std::optional<Script>& script) {
  // Only a regular file of a script's size: /dev/zero or a folder would never end or fail late.
  std::error_code ec;
  // Follows symbolic links, so a link to a regular file is accepted.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    std::fprintf(stderr, "script %s: no such file\n", ScriptExcerpt(path).c_str());
    return 2;
  }
  if (!std::filesystem::is_regular_file(status)) {
    std::fprintf(stderr, "script %s: not a regular file\n", ScriptExcerpt(path).c_str());
    return 2;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxScriptBytes) {
    std::fprintf(stderr, "script %s: larger than %zu bytes; refused\n", ScriptExcerpt(path).c_str(), kMaxScriptBytes);
    return 2;
  }
  auto text = files::ReadFile(path);
  // The size is tested again on what was read, because the file can grow after the first test.
  // Exactly kMaxScriptBytes is still accepted.
  if (!text || text->size() > kMaxScriptBytes) {
    std::fprintf(stderr, "script %s: cannot read the file\n", ScriptExcerpt(path).c_str());
    return 2;
  }
  std::vector<std::string> errors;
  script = Parse(*text, path, errors);
  if (!script) {
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "script %s: refused, nothing was run\n", path.c_str());
    return 2;
  }
  return 0;
}

// Makes a new driver for each run, so the pointer starts at 0, 0. Failure goes to stderr and the
// success line to stdout.
int ScriptDriver::RunLoaded(Engine& engine, const Script& script, const std::string& path) {
  ScriptDriver driver(engine);
  std::string failure;
  if (!driver.Run(script, failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  std::printf("script %s: %zu lines carried out, every expectation held\n", path.c_str(), script.commands.size());
  return 0;
}

}  // namespace eng
