// What the page calls: the calculator's functions and values as embind sees them (the page's
// module, dralvo-engine.js). The rules are the calculator's (src/calculator); this file only
// declares how its values cross into JavaScript. No error crosses as an exception: Apply turns
// every failure into the reaction's error.
//
//   engine.apply({entry: "1", mode: 0, sourceRow: 0, sourceText: "atm [atm]", targetRow: 1,
//                 targetText: "bar [bar]"}, {action: engine.Action.compute, value: 0})
//     -> {form: {entry: "", ...}, refilled: false, focusEntry: false, error: null,
//         outcome: {kind: engine.OutcomeKind.result, line: "1 [atm] = 1,01325 [bar]",
//                   inputEmphasis: 0, outputEmphasis: 0, valueText: "1,01325"}}
//   engine.commandOfDomKey("KeyA", "a", true, false, false)
//     -> {command: {action: engine.Action.nothing, value: 0}, windowKey: false,
//         typesCharacter: false, closesHelp: true}

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/entry.h"
#include "calculator/error_box.h"
#include "calculator/form.h"
#include "calculator/keys.h"
#include "calculator/locale_separator.h"
#include "dralvo/conversion.h"

namespace {

using emscripten::val;
namespace calc = dralvo::calculator;

val ArrayOf(const std::vector<std::string_view>& texts) {
  val array = val::array();
  for (const std::string_view text : texts) array.call<void>("push", std::string(text));
  return array;
}

// The optional parts of a reaction: null where there is none. (Reactions only go out, so their
// setters are never called.)
val OutcomeOf(const calc::Reaction& reaction) {
  return reaction.outcome ? val(*reaction.outcome) : val::null();
}
val ErrorOf(const calc::Reaction& reaction) {
  return reaction.error ? val(*reaction.error) : val::null();
}
void Ignore(calc::Reaction&, val) {}

// A whole number held by `object[name]`, or `otherwise` for anything else (a missing field, a
// text, a fraction, a value beyond int).
int WholeField(const val& object, const char* name, int otherwise) {
  const val field = object[name];
  if (field.typeOf().as<std::string>() != "number") return otherwise;
  const double value = field.as<double>();
  const bool whole = value >= INT_MIN && value <= INT_MAX && value == static_cast<int>(value);
  return whole ? static_cast<int>(value) : otherwise;
}

// The start form from whatever the page's storage held ({mode, sourceRow, targetRow} or any
// garbage): fields that are no whole number count as none.
calc::Form RestoredForm(const val& saved) {
  const bool object = saved.typeOf().as<std::string>() == "object" && !saved.isNull();
  return calc::RestoredForm(object ? WholeField(saved, "mode", -1) : 0,
                            object ? WholeField(saved, "sourceRow", -1) : -1,
                            object ? WholeField(saved, "targetRow", -1) : -1);
}

calc::Reaction Apply(const calc::Form& form, const calc::Command& command) {
  return calc::Apply(form, command, dralvo::DecimalSeparator());
}

// The row a focused list moves to for a key, or null for a key it leaves to others.
val ListKeyRow(const std::string& key, int row, int rowCount) {
  const calc::ListKey listKey = calc::ListKeyOfDomKey(key);
  if (listKey == calc::ListKey::Other) return val::null();
  return val(calc::RowAfterListKey(row, rowCount, listKey));
}

bool SelectorIgnoresKey(const std::string& key) {
  return calc::SelectorIgnoresKey(calc::ListKeyOfDomKey(key));
}

// A length from JavaScript is a double; a negative one fits nothing.
bool EntryFits(double utf16Length) {
  return utf16Length >= 0 && calc::EntryFits(static_cast<std::size_t>(utf16Length));
}

std::string SeparatorName(const std::string& separator) {
  return std::string(calc::SeparatorName(separator.size() == 1 ? separator[0] : '\0'));
}

}  // namespace

EMSCRIPTEN_BINDINGS(dralvo_engine) {
  using emscripten::function;
  using emscripten::value_object;

  emscripten::enum_<calc::Action>("Action")
      .value("nothing", calc::Action::Nothing)
      .value("digit", calc::Action::Digit)
      .value("decimal", calc::Action::Decimal)
      .value("removeLast", calc::Action::RemoveLast)
      .value("clear", calc::Action::Clear)
      .value("compute", calc::Action::Compute)
      .value("preset", calc::Action::Preset)
      .value("mode", calc::Action::Mode);
  emscripten::enum_<dralvo::ConversionOutcome::Kind>("OutcomeKind")
      .value("prompt", dralvo::ConversionOutcome::Kind::Prompt)
      .value("result", dralvo::ConversionOutcome::Kind::Result);

  value_object<calc::Command>("Command")
      .field("action", &calc::Command::action)
      .field("value", &calc::Command::value);
  value_object<calc::Form>("Form")
      .field("entry", &calc::Form::entry)
      .field("mode", &calc::Form::mode)
      .field("sourceRow", &calc::Form::sourceRow)
      .field("sourceText", &calc::Form::sourceText)
      .field("targetRow", &calc::Form::targetRow)
      .field("targetText", &calc::Form::targetText);
  value_object<dralvo::ConversionOutcome>("ConversionOutcome")
      .field("kind", &dralvo::ConversionOutcome::kind)
      .field("line", &dralvo::ConversionOutcome::line)
      .field("inputEmphasis", &dralvo::ConversionOutcome::inputEmphasis)
      .field("outputEmphasis", &dralvo::ConversionOutcome::outputEmphasis)
      .field("valueText", &dralvo::ConversionOutcome::valueText);
  value_object<calc::Reaction>("Reaction")
      .field("form", &calc::Reaction::form)
      .field("refilled", &calc::Reaction::refilled)
      .field("focusEntry", &calc::Reaction::focusEntry)
      .field("outcome", &OutcomeOf, &Ignore)
      .field("error", &ErrorOf, &Ignore);
  value_object<calc::DomKey>("DomKey")
      .field("command", &calc::DomKey::command)
      .field("windowKey", &calc::DomKey::windowKey)
      .field("typesCharacter", &calc::DomKey::typesCharacter)
      .field("closesHelp", &calc::DomKey::closesHelp);
  value_object<calc::QuotedText>("QuotedText")
      .field("head", &calc::QuotedText::head)
      .field("quoted", &calc::QuotedText::quoted)
      .field("tail", &calc::QuotedText::tail);
  value_object<calc::ErrorBox>("ErrorBox")
      .field("shown", &calc::ErrorBox::shown)
      .field("whole", &calc::ErrorBox::whole)
      .field("cut", &calc::ErrorBox::cut);

  // The separator: the page hands over its language's, which the calculator's table gives.
  function(
      "localeDecimalSeparator", +[](const std::string& language) {
        return std::string(calc::LocaleDecimalSeparator(language));
      });
  function(
      "setDecimalSeparator", +[](const std::string& text) { dralvo::SetDecimalSeparator(text); });
  function(
      "decimalSeparator", +[] { return std::string(1, dralvo::DecimalSeparator()); });
  function("separatorName", &SeparatorName);
  function(
      "unitsOf", +[](int mode) { return ArrayOf(calc::ListRows(mode)); });
  function(
      "unitNote", +[](int mode, int row) { return std::string(calc::UnitNote(mode, row)); });
  function(
      "listPrompts", +[] {
        return ArrayOf({calc::kSourcePrompt, calc::kTargetPrompt});
      });
  function("apply", &Apply);
  function("restoredForm", &RestoredForm);
  function(
      "commandOfDomKey", +[](const std::string& code, const std::string& key, bool ctrl, bool alt,
                             bool meta) { return calc::ReadDomKey(code, key, ctrl, alt, meta); });
  function(
      "commandOfCharacter",
      +[](const std::string& character) { return calc::CommandOfCharacter(character); });
  function("listKeyRow", &ListKeyRow);
  function("selectorIgnoresKey", &SelectorIgnoresKey);
  function(
      "errorBox", +[](const std::string& text) { return calc::ErrorBoxFor(text); });
  function(
      "errorBoxText", +[](const std::string& message) { return calc::ErrorBoxText(message); });
  function("entryFits", &EntryFits);
  function("refusedPasteMessage", &calc::RefusedPasteMessage);
}
