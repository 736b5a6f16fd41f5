// What the page calls: the compute, the number writer and reader, and the decimal separator,
// as functions of the WebAssembly module (embind). No engine error crosses into JavaScript as an
// exception: convert and numberFromText give it back as a plain object with the engine's message,
// which the page shows as the desktop's error box does.
//
//   engine.convert("1", 0, 0, "atm [atm]", 1, "bar [bar]")
//     -> {kind: "result", line: "1 [atm] = 1.01325 [bar]", inputEmphasis: 0, outputEmphasis: 0,
//         valueText: "1.01325"}
//   engine.convert("12abc", ...) -> {kind: "error", message: "'12abc' is not a valid floating point
//   value"} engine.numberFromText("1,5") -> {ok: true, value: 1.5} (separator ',')

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <exception>
#include <string>

#include "dralvo/conversion.h"

namespace {

using emscripten::val;

// The engine's message for the exception in flight.
std::string CurrentMessage() {
  try {
    throw;
  } catch (const dralvo::Exception& e) {
    return e.message();  // whole, even with a NUL byte in the entry text
  } catch (const std::exception& e) {
    return e.what();
  }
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
    result.set("message", CurrentMessage());
  }
  return result;
}

// Only 0 (pressure) and 1 (flow) are quantities; any other has no units.
bool KnownMode(int mode) {
  return mode == 0 || mode == 1;
}

val UnitLabels(int mode) {
  val labels = val::array();
  if (!KnownMode(mode)) return labels;
  for (const dralvo::UnitEntry& unit : dralvo::UnitsOf(static_cast<dralvo::QuantityMode>(mode))) {
    labels.call<void>("push", std::string(unit.label));
  }
  return labels;
}

val Convert(const std::string& entryText, int mode, int sourceIndex, const std::string& sourceText,
            int targetIndex, const std::string& targetText) {
  // An unknown quantity has no units: the entry is still read first, then a unit is missing.
  if (!KnownMode(mode)) {
    mode = 0;
    sourceIndex = -1;
  }
  try {
    const dralvo::ConversionOutcome outcome =
        dralvo::ConvertEntry(entryText, static_cast<dralvo::QuantityMode>(mode), sourceIndex,
                             sourceText, targetIndex, targetText);
    val result = val::object();
    const bool isResult = outcome.kind == dralvo::ConversionOutcome::Kind::Result;
    result.set("kind", isResult ? "result" : "prompt");
    result.set("line", outcome.line);
    result.set("inputEmphasis", outcome.inputEmphasis);
    result.set("outputEmphasis", outcome.outputEmphasis);
    result.set("valueText", outcome.valueText);
    return result;
  } catch (...) {
    val error = val::object();
    error.set("kind", "error");
    error.set("message", CurrentMessage());
    return error;
  }
}

}  // namespace

EMSCRIPTEN_BINDINGS(dralvo_engine) {
  emscripten::function("setDecimalSeparator", &SetSeparator);
  emscripten::function("decimalSeparator", &Separator);
  emscripten::function("numberToText", &ToText);
  emscripten::function("numberFromText", &FromText);
  emscripten::function("unitsOf", &UnitLabels);
  emscripten::function("convert", &Convert);
}
