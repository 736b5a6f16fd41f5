// The engine's own functions for its tests under node (engine-checks.js), built with the tests
// only and never shipped: a compute of a form and the number reader and writer.
//   checks.convert({entry: "7", mode: 0, ...}) -> {kind: "result", line: "7 [kg/cm2] = …", …}
//   checks.numberFromText("1,5") -> {ok: true, value: 1.5} (separator ',')

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <string>

#include "calculator/error_box.h"
#include "calculator/form.h"
#include "dralvo/conversion.h"

namespace {

using emscripten::val;
namespace calc = dralvo::calculator;

// {message} of the failure being handled.
val FailureMessage() {
  val out = val::object();
  out.set("message", calc::CurrentErrorMessage());
  return out;
}

// The compute of a form, as the calculator does it ({kind: "prompt" | "result", …}), or
// {kind: "error", message}.
val Convert(const calc::Form& form) {
  try {
    const dralvo::ConversionOutcome outcome = calc::ConvertForm(form);
    val out = val::object();
    const bool result = outcome.kind == dralvo::ConversionOutcome::Kind::Result;
    out.set("kind", result ? "result" : "prompt");
    out.set("line", outcome.line);
    out.set("inputEmphasis", outcome.inputEmphasis);
    out.set("outputEmphasis", outcome.outputEmphasis);
    out.set("valueText", outcome.valueText);
    return out;
  } catch (...) {
    val out = FailureMessage();
    out.set("kind", "error");
    return out;
  }
}

// {ok: true, value} or {ok: false, message}. A value beyond the double range is the engine's
// overflow error here, as it is for every value the engine reads.
val FromText(const std::string& text) {
  try {
    const double value = dralvo::NumberFromText(text);
    if (std::isinf(value)) throw dralvo::EOverflow();
    val out = val::object();
    out.set("ok", true);
    out.set("value", value);
    return out;
  } catch (...) {
    val out = FailureMessage();
    out.set("ok", false);
    return out;
  }
}

}  // namespace

EMSCRIPTEN_BINDINGS(dralvo_engine_checks) {
  emscripten::value_object<calc::Form>("Form")
      .field("entry", &calc::Form::entry)
      .field("mode", &calc::Form::mode)
      .field("sourceRow", &calc::Form::sourceRow)
      .field("sourceText", &calc::Form::sourceText)
      .field("targetRow", &calc::Form::targetRow)
      .field("targetText", &calc::Form::targetText);
  emscripten::function(
      "setDecimalSeparator", +[](const std::string& text) { dralvo::SetDecimalSeparator(text); });
  emscripten::function("convert", &Convert);
  emscripten::function("numberFromText", &FromText);
  emscripten::function(
      "numberToText", +[](double value) { return dralvo::NumberToText(value); });
}
