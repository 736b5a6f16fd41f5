// ConvertEntry: the checks in their fixed order, the two products through the base unit, and
// the result line with the positions of its raised digits.

#include "dralvo/convert_entry.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "dralvo/errors.h"
#include "dralvo/exact_product.h"
#include "dralvo/number_text.h"

namespace dralvo {
namespace {

ConversionOutcome Prompt(const char* line) {
  ConversionOutcome outcome;
  outcome.kind = ConversionOutcome::Kind::Prompt;
  outcome.line = line;
  return outcome;
}

// Characters (code points) in UTF-8 text: every byte that is not a continuation byte starts one.
// Invalid UTF-8 is simply counted byte by byte this way; it never reads out of bounds.
int CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
  return static_cast<int>(count);
}

// An index the list does not hold is treated like no selection, never read out of the table.
bool Chosen(int index, std::string_view shownText, std::size_t listSize) {
  return index >= 0 && static_cast<std::size_t>(index) < listSize && !shownText.empty();
}

double Checked(double value) {
  if (std::isinf(value)) throw EOverflow();
  return value;
}

}  // namespace

ConversionOutcome ConvertEntry(std::string_view entryText, QuantityMode mode, int sourceIndex,
                               std::string_view sourceText, int targetIndex,
                               std::string_view targetText) {
  if (entryText.empty()) return Prompt("Wprowadź wartość");
  // Read before any unit is looked at: an unreadable or too large entry fails even with no unit.
  const double value = Checked(NumberFromText(entryText));

  const auto units = UnitsOf(mode);
  if (!Chosen(sourceIndex, sourceText, units.size())) return Prompt("Wybierz jednostkę początkową");
  if (!Chosen(targetIndex, targetText, units.size())) return Prompt("Wybierz jednostkę końcową");
  const UnitEntry& source = units[static_cast<std::size_t>(sourceIndex)];
  const UnitEntry& target = units[static_cast<std::size_t>(targetIndex)];

  const double base = Checked(ExtendedProduct(value, source.toBase));

  ConversionOutcome outcome;
  outcome.kind = ConversionOutcome::Kind::Result;
  std::string& line = outcome.line;
  line.reserve(entryText.size() + source.inputTag.size() + 24 + target.outputTag.size());
  line.append(entryText);
  line.append(source.inputTag);
  // Entry characters are counted once; everything appended after them is ASCII.
  const int entryChars = source.inputEmphasisFromEnd > 0 ? CodePoints(entryText) : 0;
  if (source.inputEmphasisFromEnd > 0) {
    outcome.inputEmphasis =
        entryChars + static_cast<int>(source.inputTag.size()) - source.inputEmphasisFromEnd;
  }

  const double converted = Checked(ExtendedProduct(base, target.fromBase));
  outcome.valueText = NumberToText(converted);
  line.append(outcome.valueText);
  line.append(target.outputTag);
  if (target.outputEmphasisFromEnd > 0) {
    const int before = source.inputEmphasisFromEnd > 0 ? entryChars : CodePoints(entryText);
    outcome.outputEmphasis = before + static_cast<int>(source.inputTag.size()) +
                             static_cast<int>(outcome.valueText.size()) +
                             static_cast<int>(target.outputTag.size()) -
                             target.outputEmphasisFromEnd;
  }
  return outcome;
}

}  // namespace dralvo
