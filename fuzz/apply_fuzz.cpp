// The calculator's behaviour on any form and any run of commands: Apply never throws, keeps
// its promises about the entry, and the error box takes any text.
//   byte 0: bits 0-1 mode (0, 1, or 2 = no such mode), bit 2 separator (',' or '.')
//   bytes 1, 2: source and target row (value % 16 - 1)
//   byte 3: n, the number of command bytes that follow; then n commands, each one byte
//   (action = value % 8, value = value / 8); the rest is the entry text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calculator/entry.h"
#include "calculator/error_box.h"
#include "calculator/form.h"
#include "dralvo/number_text.h"
#include "fuzz_checks.h"

namespace {

using dralvo::fuzz::Check;
namespace calc = dralvo::calculator;

void CheckErrorBox(std::string_view text) {
  const calc::ErrorBox box = calc::ErrorBoxFor(text);
  Check(box.whole.head + box.whole.quoted + box.whole.tail == text, "the whole text is kept");
  for (const std::string* part : {&box.shown.head, &box.shown.quoted, &box.shown.tail}) {
    // 400 units, at most three bytes each, and the cut mark.
    Check(part->size() <= calc::kShownLength * 3 + 3, "a shown part is cut");
  }
  if (!box.cut) Check(box.shown == box.whole, "an uncut box shows the text as it is");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const char separator = (data[0] & 4) != 0 ? '.' : ',';
  dralvo::SetDecimalSeparator(std::string(1, separator));
  calc::Form form;
  form.mode = data[0] & 3;
  form.sourceRow = data[1] % 16 - 1;
  form.targetRow = data[2] % 16 - 1;
  form.sourceText = "x";
  form.targetText = "y";
  const std::size_t count = data[3];
  if (size < 4 + count) return 0;
  form.entry.assign(reinterpret_cast<const char*>(data) + 4 + count, size - 4 - count);
  CheckErrorBox(form.entry);

  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t byte = data[4 + i];
    const calc::Command command{static_cast<calc::Action>(byte % 8), byte / 8};
    const bool fits = calc::Utf16Length(form.entry) <= calc::kLongestEntry;
    const calc::Reaction reaction = calc::Apply(form, command, separator);
    const std::string& entry = reaction.form.entry;
    switch (command.action) {
      case calc::Action::Digit:
      case calc::Action::Decimal:
        Check(entry.starts_with(form.entry) && entry.size() <= form.entry.size() + 1,
              "a key appends one character at most");
        Check(!fits || calc::Utf16Length(entry) <= calc::kLongestEntry, "the limit holds");
        break;
      case calc::Action::RemoveLast:
        Check(form.entry.starts_with(entry) && entry.size() + 4 >= form.entry.size(),
              "Backspace removes one character");
        break;
      case calc::Action::Clear:
        Check(entry.empty(), "Esc empties the entry");
        break;
      default:
        break;
    }
    Check(!(reaction.outcome && reaction.error), "a line or an error, not both");
    if (reaction.error) {
      Check(calc::ErrorBoxText(*reaction.error) == *reaction.error, "the full stop once");
      CheckErrorBox(*reaction.error);
    }
    if (reaction.refilled) {
      Check(reaction.form.sourceRow == -1 || command.action == calc::Action::Preset,
            "a refill leaves no row but a preset's");
    }
    form = reaction.form;
  }
  return 0;
}
