// ConvertEntry on any entry text, mode, unit indices (-1 to 13 in both modes) and separator:
// a well-formed outcome, or one of the two errors with its exact message.
//   byte 0: bit 0 mode, bit 1 separator (',' or '.'), bits 2-3 empty source / target text
//   bytes 1, 2: source and target index (value % 15 - 1); the rest is the entry text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dralvo/convert_entry.h"
#include "dralvo/errors.h"
#include "dralvo/number_text.h"
#include "fuzz_checks.h"

namespace {

using dralvo::fuzz::Check;

// The character at a code point index of UTF-8 text ('\0' when there is none).
char CharacterAt(std::string_view text, int index) {
  int seen = -1;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++seen;
    if (seen == index) return c;
  }
  return '\0';
}

void CheckOutcome(const dralvo::ConversionOutcome& out, std::string_view entry) {
  using Kind = dralvo::ConversionOutcome::Kind;
  if (out.kind == Kind::Prompt) {
    Check(out.line == "Wprowadź wartość" || out.line == "Wybierz jednostkę początkową" ||
              out.line == "Wybierz jednostkę końcową",
          "prompt text");
    Check(out.inputEmphasis == 0 && out.outputEmphasis == 0 && out.valueText.empty(),
          "prompt fields");
    return;
  }
  Check(out.line.compare(0, entry.size(), entry) == 0, "line starts with the entry");
  Check(out.line.find(out.valueText, entry.size()) != std::string::npos, "value in line");
  for (const int position : {out.inputEmphasis, out.outputEmphasis}) {
    if (position == 0) continue;
    const char raised = CharacterAt(out.line, position);
    Check(raised == '2' || raised == '3', "emphasis on a power digit");
  }
  try {
    dralvo::NumberFromText(out.valueText);
  } catch (const dralvo::Exception&) {
    dralvo::fuzz::Fail("value text does not read back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dralvo;
  if (size < 3) return 0;
  const auto mode = (data[0] & 1) != 0 ? QuantityMode::Flow : QuantityMode::Pressure;
  SetDecimalSeparator((data[0] & 2) != 0 ? "," : ".");
  const std::string_view sourceText = (data[0] & 4) != 0 ? "" : "jednostka";
  const std::string_view targetText = (data[0] & 8) != 0 ? "" : "jednostka";
  const int source = data[1] % 15 - 1;
  const int target = data[2] % 15 - 1;
  const std::string_view entry(reinterpret_cast<const char*>(data + 3), size - 3);
  try {
    CheckOutcome(ConvertEntry(entry, mode, source, sourceText, target, targetText), entry);
  } catch (const EConvertError& e) {
    fuzz::CheckConvertMessage(e, entry);
  } catch (const EOverflow& e) {
    fuzz::CheckOverflowMessage(e);
  }
  return 0;
}
