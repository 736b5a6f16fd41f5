#include "calculator/keys.h"

#include <array>
#include <utility>

#include "calculator/help_keys.h"
#include "calculator/utf8.h"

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

// The control characters the named keys type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kNamedKeyTexts{{
    {"Enter", "\r"},
    {"Escape", "\x1b"},
    {"Backspace", "\b"},
    {"Tab", "\t"},
    {"Delete", "\x7f"},
}};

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

bool IsWindowKey(int key, bool alt) {
  return !alt && key >= kF1 && key <= kF1 + 11;
}

int KeyOfCharacter(char32_t character) {
  if (character >= U'0' && character <= U'9') return kDigit0 + static_cast<int>(character - U'0');
  if (character == U',') return kComma;
  if (character == U'.') return kFullStop;
  return kNone;
}

Command CommandOfCharacter(std::string_view character) {
  if (CharacterCount(character) != 1) return {};
  return CommandOfKey(KeyOfCharacter(CharacterAt(character, 0).codePoint));
}

int KeyOfDomEvent(std::string_view code, std::string_view key) {
  if (key == "Backspace") return kBackspace;
  if (key == "Enter") return kEnter;
  if (key == "Escape") return kEscape;
  if (key == "Tab") return kTab;
  if (key == "Delete") return kDelete;  // also the pad's decimal key without NumLock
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
      return key == "." || key == "," ? kPadDecimal : kNone;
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
  if (CharacterCount(key) != 1 || meta) return false;
  return !ctrl || alt;
}

std::string DomKeyText(std::string_view key, bool ctrl, bool meta) {
  if (meta) return {};
  if (CharacterCount(key) == 1) {
    // Ctrl turns the characters from @ to ~ into the control characters U+0000 … U+001F, as a
    // keyboard does (Ctrl+A and Ctrl+a are U+0001); other characters stay as they are.
    const char c = key[0];
    if (ctrl && key.size() == 1 && c >= '@' && c <= '~') return std::string(1, c & 0x1F);
    return std::string(key);
  }
  for (const auto& [name, text] : kNamedKeyTexts) {
    if (key == name) return std::string(text);
  }
  return {};
}

DomKey ReadDomKey(std::string_view code, std::string_view key, bool ctrl, bool alt, bool meta) {
  const int keyCode = KeyOfDomEvent(code, key);
  return {CommandOfKey(keyCode, alt), IsWindowKey(keyCode, alt),
          DomKeyTypesCharacter(key, ctrl, alt, meta),
          KeyClosesHelp(keyCode, DomKeyText(key, ctrl, meta), alt)};
}

ListKey ListKeyOfDomKey(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, ListKey>, 9> kNames{{
      {"ArrowUp", ListKey::Up},
      {"ArrowDown", ListKey::Down},
      {"ArrowLeft", ListKey::Left},
      {"ArrowRight", ListKey::Right},
      {"PageUp", ListKey::PageUp},
      {"PageDown", ListKey::PageDown},
      {"Home", ListKey::Home},
      {"End", ListKey::End},
      {" ", ListKey::Space},
  }};
  for (const auto& [name, listKey] : kNames) {
    if (name == key) return listKey;
  }
  return ListKey::Other;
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
