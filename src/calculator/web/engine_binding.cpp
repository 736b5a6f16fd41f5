// What the page calls: the calculator's behaviour (Apply on a form, the key table and the page's
// key translation, the entry rules, the error box's text) and the engine's number writer and
// reader, as functions of the WebAssembly module (embind). The page only translates its events
// and draws; every rule lives here, in the same C++ the desktop window calls. No error crosses
// into JavaScript as an exception.
//
//   engine.apply({entry: "1", mode: 0, sourceRow: 0, sourceText: "atm [atm]", targetRow: 1,
//                 targetText: "bar [bar]"}, "compute", 0)
//     -> {form: {entry: "", ...}, refilled: false, focusEntry: false, error: null,
//         outcome: {kind: "result", line: "1 [atm] = 1.01325 [bar]", inputEmphasis: 0,
//                   outputEmphasis: 0, valueText: "1.01325"}}
//   engine.numberFromText("1,5") -> {ok: true, value: 1.5} (separator ',')

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "calculator/entry.h"
#include "calculator/error_box.h"
#include "calculator/form.h"
#include "calculator/keys.h"
#include "dralvo/conversion.h"

namespace {

using emscripten::val;
namespace calc = dralvo::calculator;

// The commands by the names the page uses.
constexpr std::array<std::pair<std::string_view, calc::Action>, 8> kActions{{
    {"nothing", calc::Action::Nothing},
    {"digit", calc::Action::Digit},
    {"decimal", calc::Action::Decimal},
    {"removeLast", calc::Action::RemoveLast},
    {"clear", calc::Action::Clear},
    {"compute", calc::Action::Compute},
    {"preset", calc::Action::Preset},
    {"mode", calc::Action::Mode},
}};

calc::Action ActionNamed(const std::string& name) {
  for (const auto& [n, action] : kActions) {
    if (n == name) return action;
  }
  return calc::Action::Nothing;
}

std::string NameOf(calc::Action action) {
  for (const auto& [n, a] : kActions) {
    if (a == action) return std::string(n);
  }
  return "nothing";
}

void SetSeparator(const std::string& separator) {
  dralvo::SetDecimalSeparator(separator);
}

std::string Separator() {
  return std::string(1, dralvo::DecimalSeparator());
}

std::string ToText(double value) {
  return dralvo::NumberToText(value);
}

// {ok: true, value} or {ok: false, message}. A value beyond the double range is the engine's
// overflow error here, as it is for every value the engine reads.
val FromText(const std::string& text) {
  val result = val::object();
  try {
    const double value = dralvo::NumberFromText(text);
    if (std::isinf(value)) throw dralvo::EOverflow();
    result.set("ok", true);
    result.set("value", value);
  } catch (...) {
    result.set("ok", false);
    result.set("message", calc::CurrentErrorMessage());
  }
  return result;
}

val ListRows(int mode) {
  val labels = val::array();
  for (const std::string_view label : calc::ListRows(mode)) {
    labels.call<void>("push", std::string(label));
  }
  return labels;
}

// What the source and target lists show while no row is chosen.
val ListPrompts() {
  val prompts = val::array();
  prompts.call<void>("push", std::string(calc::kSourcePrompt));
  prompts.call<void>("push", std::string(calc::kTargetPrompt));
  return prompts;
}

val OutcomeObject(const dralvo::ConversionOutcome& outcome) {
  val result = val::object();
  const bool isResult = outcome.kind == dralvo::ConversionOutcome::Kind::Result;
  result.set("kind", isResult ? "result" : "prompt");
  result.set("line", outcome.line);
  result.set("inputEmphasis", outcome.inputEmphasis);
  result.set("outputEmphasis", outcome.outputEmphasis);
  result.set("valueText", outcome.valueText);
  return result;
}

calc::Form FormOf(const val& form) {
  return {form["entry"].as<std::string>(), form["mode"].as<int>(),
          form["sourceRow"].as<int>(),     form["sourceText"].as<std::string>(),
          form["targetRow"].as<int>(),     form["targetText"].as<std::string>()};
}

val FormObject(const calc::Form& form) {
  val out = val::object();
  out.set("entry", form.entry);
  out.set("mode", form.mode);
  out.set("sourceRow", form.sourceRow);
  out.set("sourceText", form.sourceText);
  out.set("targetRow", form.targetRow);
  out.set("targetText", form.targetText);
  return out;
}

val Apply(const val& form, const std::string& action, int value) {
  const calc::Reaction reaction =
      calc::Apply(FormOf(form), {ActionNamed(action), value}, dralvo::DecimalSeparator());
  val out = val::object();
  out.set("form", FormObject(reaction.form));
  out.set("refilled", reaction.refilled);
  out.set("focusEntry", reaction.focusEntry);
  out.set("outcome", reaction.outcome ? OutcomeObject(*reaction.outcome) : val::null());
  out.set("error", reaction.error ? val(*reaction.error) : val::null());
  return out;
}

// A whole number held by `object[name]`, or `otherwise` for anything else (a missing field, a
// text, a fraction, a value beyond int).
int WholeField(const val& object, const char* name, int otherwise) {
  const val field = object[name];
  if (field.typeOf().as<std::string>() != "number") return otherwise;
  const double value = field.as<double>();
  const bool whole = value >= INT_MIN && value <= INT_MAX && value == static_cast<int>(value);
  return whole ? static_cast<int>(value) : otherwise;
}

// The start form from what the page kept of an earlier run ({mode, sourceRow, targetRow}, as
// read from its storage): whatever it holds, garbage included, gives a form the lists can show.
val RestoredForm(const val& saved) {
  if (saved.typeOf().as<std::string>() != "object" || saved.isNull()) {
    return FormObject(calc::RestoredForm(0, -1, -1));
  }
  return FormObject(calc::RestoredForm(WholeField(saved, "mode", -1),
                                       WholeField(saved, "sourceRow", -1),
                                       WholeField(saved, "targetRow", -1)));
}

// The engine's compute alone, for the engine's own tests: an error comes back as
// {kind: "error", message}.
val Convert(const std::string& entryText, int mode, int sourceIndex, const std::string& sourceText,
            int targetIndex, const std::string& targetText) {
  if (!calc::IsQuantityMode(mode)) {
    mode = 0;
    sourceIndex = -1;
  }
  try {
    return OutcomeObject(dralvo::ConvertEntry(entryText, static_cast<dralvo::QuantityMode>(mode),
                                              sourceIndex, sourceText, targetIndex, targetText));
  } catch (...) {
    val error = val::object();
    error.set("kind", "error");
    error.set("message", calc::CurrentErrorMessage());
    return error;
  }
}

// What a key of the page does: {action, value}, and whether it belongs to the window alone.
val CommandOfDomKey(const std::string& code, const std::string& key, bool alt) {
  const int keyCode = calc::KeyOfDomEvent(code, key);
  const calc::Command command = calc::CommandOfKey(keyCode, alt);
  val out = val::object();
  out.set("action", NameOf(command.action));
  out.set("value", command.value);
  out.set("windowKey", calc::IsWindowKey(keyCode, alt));
  return out;
}

val CommandOfCharacter(const std::string& character) {
  const calc::Command command = calc::CommandOfKey(
      character.size() == 1
          ? calc::KeyOfCharacter(static_cast<char32_t>(static_cast<unsigned char>(character[0])))
          : calc::kNone);
  val out = val::object();
  out.set("action", NameOf(command.action));
  out.set("value", command.value);
  return out;
}

bool TypesCharacter(const std::string& key, bool ctrl, bool alt, bool meta) {
  return calc::DomKeyTypesCharacter(key, ctrl, alt, meta);
}

calc::ListKey ListKeyNamed(const std::string& key) {
  static constexpr std::array<std::pair<std::string_view, calc::ListKey>, 9> kNames{{
      {"ArrowUp", calc::ListKey::Up},
      {"ArrowDown", calc::ListKey::Down},
      {"ArrowLeft", calc::ListKey::Left},
      {"ArrowRight", calc::ListKey::Right},
      {"PageUp", calc::ListKey::PageUp},
      {"PageDown", calc::ListKey::PageDown},
      {"Home", calc::ListKey::Home},
      {"End", calc::ListKey::End},
      {" ", calc::ListKey::Space},
  }};
  for (const auto& [name, listKey] : kNames) {
    if (name == key) return listKey;
  }
  return calc::ListKey::Other;
}

// A unit list's key by its KeyboardEvent.key: the row the list moves to, or null for a key the
// list leaves to others.
val ListKeyRow(const std::string& key, int row, int rowCount) {
  const calc::ListKey listKey = ListKeyNamed(key);
  if (listKey == calc::ListKey::Other) return val::null();
  return val(calc::RowAfterListKey(row, rowCount, listKey));
}

bool SelectorIgnoresKey(const std::string& key) {
  return calc::SelectorIgnoresKey(ListKeyNamed(key));
}

val QuotedObject(const calc::QuotedText& text) {
  val out = val::object();
  out.set("head", text.head);
  out.set("quoted", text.quoted);
  out.set("tail", text.tail);
  return out;
}

// The error box for a box text: what it shows, the whole text, and whether the two differ.
val ErrorBox(const std::string& boxText) {
  const calc::ErrorBox box = calc::ErrorBoxFor(boxText);
  val out = val::object();
  out.set("shown", QuotedObject(box.shown));
  out.set("whole", QuotedObject(box.whole));
  out.set("cut", box.cut);
  return out;
}

std::string ErrorBoxText(const std::string& message) {
  return calc::ErrorBoxText(message);
}

bool EntryFits(double utf16Length) {
  return utf16Length >= 0 && calc::EntryFits(static_cast<std::size_t>(utf16Length));
}

std::string RefusedPaste() {
  return calc::RefusedPasteMessage();
}

std::string SeparatorName(const std::string& separator) {
  return std::string(calc::SeparatorName(separator.size() == 1 ? separator[0] : '\0'));
}

}  // namespace

EMSCRIPTEN_BINDINGS(dralvo_engine) {
  emscripten::function("setDecimalSeparator", &SetSeparator);
  emscripten::function("decimalSeparator", &Separator);
  emscripten::function("separatorName", &SeparatorName);
  emscripten::function("numberToText", &ToText);
  emscripten::function("numberFromText", &FromText);
  emscripten::function("unitsOf", &ListRows);
  emscripten::function("listPrompts", &ListPrompts);
  emscripten::function("convert", &Convert);
  emscripten::function("apply", &Apply);
  emscripten::function("restoredForm", &RestoredForm);
  emscripten::function("commandOfDomKey", &CommandOfDomKey);
  emscripten::function("commandOfCharacter", &CommandOfCharacter);
  emscripten::function("typesCharacter", &TypesCharacter);
  emscripten::function("listKeyRow", &ListKeyRow);
  emscripten::function("selectorIgnoresKey", &SelectorIgnoresKey);
  emscripten::function("errorBox", &ErrorBox);
  emscripten::function("errorBoxText", &ErrorBoxText);
  emscripten::function("entryFits", &EntryFits);
  emscripten::function("refusedPasteMessage", &RefusedPaste);
}
