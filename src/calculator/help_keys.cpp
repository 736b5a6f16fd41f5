#include "calculator/help_keys.h"

#include "calculator/keys.h"

namespace dralvo::calculator {

bool KeyClosesHelp(int key, std::string_view typed, bool alt) {
  // Tab types U+0009 and Delete U+007F on some platforms, yet neither is a typed key here.
  if (alt || key == kTab || key == kDelete) return false;
  return !typed.empty();
}

}  // namespace dralvo::calculator
