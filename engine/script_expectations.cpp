/*
 * Judges a single expect command against the present state of an object, the preference store, the
 * data folder or the log. It runs no frames and sends no input, so the outcome depends on what
 * earlier commands left behind. Failures carry both the expected and the seen text, which the
 * driver joins into its message.
 */
#include "engine/script_expectations.h"

#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui_components.h"

namespace eng {

namespace {

// Walks from the button's own object to the root, and one non-interactable CanvasGroup on the way
// is enough to say no, even if a nearer group is interactable. Whether the button is active is not
// considered.
bool ButtonInteractable(const Button& b) {
  if (!b.interactable || !b.enabled) return false;
  for (const Object* o = b.gameObject(); o; o = o->Parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

}  // namespace

// `o` may be null, with `why` telling the reason. "inactive" is handled first because it is the
// one word a null object can satisfy; after it, null fails at once and the rest may use `o`
// freely. A word not matched above the end is treated as "text".
ScriptCheck ScriptExpectations::OnTarget(const ScriptCommand& c, Object* o, const std::string& why) {
  const ScriptTarget& t = c.targets.front();
  std::string expected = t.Describe() + " " + c.word + (c.word == "text" ? " " + QuoteScriptText(c.value) : "");
  if (c.word == "inactive") {
    // A handler target means a visible button; none visible is what "inactive" asks for.
    if (!o) return t.kind == ScriptTarget::Kind::Handler ? ScriptCheck::Held() : ScriptCheck::Failed(expected, why);
    if (!o->activeInHierarchy()) return ScriptCheck::Held();
    return ScriptCheck::Failed(expected,
                               t.kind == ScriptTarget::Kind::Handler ? "a visible button " + o->Path() : "active");
  }
  if (!o) return ScriptCheck::Failed(expected, why);
  if (c.word == "active") {
    if (o->activeInHierarchy()) return ScriptCheck::Held();
    // An object that is active itself but not in the hierarchy must have an inactive ancestor, so
    // the message points there.
    return ScriptCheck::Failed(expected, o->activeSelf() ? "inactive (a parent is inactive)" : "inactive");
  }
  if (c.word == "interactable" || c.word == "not-interactable") {
    auto* b = o->GetComponent<Button>();
    if (!b) return ScriptCheck::Failed(expected, "no Button on " + o->Path());
    bool is = ButtonInteractable(*b);
    // One comparison serves both words: a blocked button gives false, and "not-interactable" gives
    // false on the right, so they agree and the check holds.
    if (is == (c.word == "interactable")) return ScriptCheck::Held();
    return ScriptCheck::Failed(expected, is ? "interactable" : "not-interactable");
  }
  // text
  Text* text = o->GetComponent<Text>();
  // The object's own Text comes first; the search below it lets a button be checked by a label on
  // a child.
  if (!text) text = o->GetComponentInChildren<Text>(true);
  if (!text) return ScriptCheck::Failed(expected, "no Text on " + o->Path());
  if (text->text == c.value) return ScriptCheck::Held();
  return ScriptCheck::Failed(expected, "text " + QuoteScriptText(text->text));
}

// Type counts as well as value: a stored integer 5 meets an expected number 5 but not the quoted
// text "5", and a stored text "5" the other way round. Unless the word is "absent", args[0] is
// read at once, so the command must carry a value.
ScriptCheck ScriptExpectations::Pref(const ScriptCommand& c, KeyValueStore& store) {
  const std::string& key = c.value;
  std::string expected =
      "pref " + key + (c.word == "absent" ? " absent" : " = " + (c.valueIsText ? QuoteScriptText(c.args[0]) : c.args[0]));
  bool has = store.HasKey(key);
  // The store keeps the type: an integer reads back whatever default is passed.
  bool isInt = has && store.GetInt(key, 0) == store.GetInt(key, 1);
  // Only a present key is described by its value; text is quoted, so that 5 and "5" look different
  // in a failure.
  std::string seen = !has ? "absent" : isInt ? std::to_string(store.GetInt(key, 0)) : QuoteScriptText(store.GetString(key));
  if (c.word == "absent") return has ? ScriptCheck::Failed(expected, seen) : ScriptCheck::Held();
  if (!has) return ScriptCheck::Failed(expected, "absent");
  if (c.valueIsText) {
    if (!isInt && store.GetString(key) == c.args[0]) return ScriptCheck::Held();
    return ScriptCheck::Failed(expected, isInt ? "the integer " + seen : seen);
  }
  if (isInt && store.GetInt(key, 0) == static_cast<int32_t>(c.number)) return ScriptCheck::Held();
  return ScriptCheck::Failed(expected, isInt ? seen : "the text " + seen);
}

ScriptCheck ScriptExpectations::File(const ScriptCommand& c, const std::string& dataDirectory) {
  bool exists = files::Exists(files::Join(dataDirectory, c.value));
  // Each word other than "exists" asks for absence: for a missing file both sides are false, and
  // the check holds.
  if (exists == (c.word == "exists")) return ScriptCheck::Held();
  return ScriptCheck::Failed("file " + c.value + " " + c.word, exists ? "it exists" : "it is absent");
}

// A failure gives the number of recent log lines instead of their text, so 0 shows that there was
// nothing to match.
ScriptCheck ScriptExpectations::Log(const ScriptCommand& c) {
  if (eng::Log::Contains(c.value)) return ScriptCheck::Held();
  return ScriptCheck::Failed("a log line containing " + QuoteScriptText(c.value),
                             "none among " + std::to_string(eng::Log::Recent().size()) + " lines");
}

}  // namespace eng
