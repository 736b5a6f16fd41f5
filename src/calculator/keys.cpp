#include "calculator/keys.h"

#include <array>

namespace dralvo::calculator {
namespace {

// A run of consecutive codes with one action; the value grows with the code from `firstValue`.
struct Binding {
  int firstCode;
  int lastCode;
  Action action;
  int firstValue;
};

constexpr std::array kKeyTable{
    Binding{kBackspace, kBackspace, Action::RemoveLast, 0},
    Binding{kEnter, kEnter, Action::Compute, 0}, Binding{kEscape, kEscape, Action::Clear, 0},
    Binding{kDigit0, kDigit0 + 9, Action::Digit, 0}, Binding{kPad0, kPad0 + 9, Action::Digit, 0},
    // Every decimal key: the pad's, and both the comma and the full stop of the main block.
    Binding{kPadDecimal, kPadDecimal, Action::Decimal, 0},
    Binding{kComma, kComma, Action::Decimal, 0}, Binding{kFullStop, kFullStop, Action::Decimal, 0},
    Binding{kF1, kF1 + 9, Action::Preset, 0},      // F1 … F10
    Binding{kF1 + 10, kF1 + 11, Action::Mode, 0},  // F11 pressure, F12 flow
};

bool IsAsciiDigit(std::string_view text) {
  return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

// The number after a prefix ("Digit7" -> 7, "F12" -> 12), or -1.
int NumberAfter(std::string_view text, std::string_view prefix) {
  if (!text.starts_with(prefix) || text.size() == prefix.size()) return -1;
  int number = 0;
  for (const char c : text.substr(prefix.size())) {
    if (c < '0' || c > '9' || number > 99) return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The number of characters (code points) of a UTF-8 text.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

Command CommandOfKey(int key, bool alt) {
  if (alt) return {};
  for (const Binding& binding : kKeyTable) {
    if (key >= binding.firstCode && key <= binding.lastCode) {
      return {binding.action, binding.firstValue + key - binding.firstCode};
    }
  }
  return {};
}

bool IsWindowKey(int key) {
  return key >= kF1 && key <= kF1 + 11;
}

int KeyOfCharacter(char32_t character) {
  if (character >= U'0' && character <= U'9') return kDigit0 + static_cast<int>(character - U'0');
  if (character == U',') return kComma;
  if (character == U'.') return kFullStop;
  return kNone;
}

int KeyOfDomEvent(std::string_view code, std::string_view key) {
  if (key == "Backspace") return kBackspace;
  if (key == "Enter") return kEnter;
  if (key == "Escape") return kEscape;
  if (const int f = NumberAfter(key, "F"); f >= 1 && f <= 12) return kF1 + f - 1;
  if (!code.empty()) {
    if (const int digit = NumberAfter(code, "Digit"); digit >= 0 && digit <= 9) {
      return kDigit0 + digit;
    }
    if (const int digit = NumberAfter(code, "Numpad"); digit >= 0 && digit <= 9) {
      // Without NumLock the key is an arrow or Home/End/PgUp/PgDn and acts on the control.
      return IsAsciiDigit(key) ? kPad0 + (key[0] - '0') : kNone;
    }
    if (code == "NumpadDecimal" || code == "NumpadComma") {
      return key == "." || key == "," ? kPadDecimal : kNone;  // Delete without NumLock
    }
    if (code == "Comma") return kComma;
    if (code == "Period") return kFullStop;
  }
  if (key == ",") return kComma;
  if (key == ".") return kFullStop;
  if (IsAsciiDigit(key)) return kDigit0 + (key[0] - '0');
  return kNone;
}

bool DomKeyTypesCharacter(std::string_view key, bool ctrl, bool alt, bool meta) {
  if (CodePoints(key) != 1 || meta) return false;
  return !ctrl || alt;
}

int RowAfterListKey(int row, int rowCount, ListKey key) {
  switch (key) {
    case ListKey::Up:
    case ListKey::PageUp:
      return row > 0 ? row - 1 : row;
    case ListKey::Down:
    case ListKey::PageDown:
      return row + 1 < rowCount ? row + 1 : row;
    default:
      return row;
  }
}

bool SelectorIgnoresKey(ListKey key) {
  return key == ListKey::Up || key == ListKey::Down || key == ListKey::Left ||
         key == ListKey::Right;
}

}  // namespace dralvo::calculator
