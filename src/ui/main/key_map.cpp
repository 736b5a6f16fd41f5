// The key map and the presets as tables, and the translation of the plain Qt key.

#include "ui/main/key_map.h"

#include <QKeyEvent>
#include <array>

namespace dralvo::keys {
namespace {

// A run of consecutive codes with one action; the value grows with the code from `first`.
struct Binding {
  int firstCode;
  int lastCode;
  KeyAction action;
  int firstValue;
};

constexpr std::array kKeyMap{
    Binding{kBackspace, kBackspace, KeyAction::RemoveLast, 0},
    Binding{kEnter, kEnter, KeyAction::Compute, 0}, Binding{kEscape, kEscape, KeyAction::Clear, 0},
    Binding{kDigit0, kDigit0 + 9, KeyAction::Digit, 0},
    Binding{kPad0, kPad0 + 9, KeyAction::Digit, 0},
    // Every decimal key: the pad's, and both the comma and the full stop of the main block.
    Binding{kPadDecimal, kPadDecimal, KeyAction::Decimal, 0},
    Binding{kComma, kComma, KeyAction::Decimal, 0},
    Binding{kFullStop, kFullStop, KeyAction::Decimal, 0},
    Binding{kF1, kF1 + 9, KeyAction::Preset, 0},      // F1 … F10
    Binding{kF1 + 10, kF1 + 11, KeyAction::Mode, 0},  // F11 pressure, F12 flow
};

// F3/F4 use kilopascal (row 5) and F5/F6 gram per cm² (row 7), as the legend names them.
constexpr std::array<Preset, 10> kPresets{{
    {0, 0, 1},  // F1  atm -> bar
    {0, 1, 0},  // F2  bar -> atm
    {0, 5, 1},  // F3  kPa -> bar
    {0, 1, 5},  // F4  bar -> kPa
    {0, 7, 1},  // F5  g/cm2 -> bar
    {0, 1, 7},  // F6  bar -> g/cm2
    {1, 0, 1},  // F7  l/s -> l/min
    {1, 1, 0},  // F8  l/min -> l/s
    {1, 1, 4},  // F9  l/min -> m3/h
    {1, 4, 1},  // F10 m3/h -> l/min
}};

}  // namespace

KeyCommand CommandOf(int virtualKey) {
  for (const Binding& binding : kKeyMap) {
    if (virtualKey >= binding.firstCode && virtualKey <= binding.lastCode) {
      return {binding.action, binding.firstValue + virtualKey - binding.firstCode};
    }
  }
  return {};
}

Preset PresetOf(int number) {
  return kPresets.at(static_cast<std::size_t>(number));
}

int VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers) {
  const bool pad = modifiers.testFlag(Qt::KeypadModifier);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return (pad ? kPad0 : kDigit0) + key - Qt::Key_0;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return kF1 + key - Qt::Key_F1;
  switch (key) {
    case Qt::Key_Comma:
      return pad ? kPadDecimal : kComma;
    case Qt::Key_Period:
      return pad ? kPadDecimal : kFullStop;
    case Qt::Key_Backspace:
      return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kEnter;
    case Qt::Key_Escape:
      return kEscape;
    default:
      return kNone;
  }
}

QChar TypedCharacterOf(const QKeyEvent& event) {
  // By key first: these type their control character even where the platform sends no text.
  switch (event.key()) {
    case Qt::Key_Backspace:
      return QChar(u'\b');
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(u'\r');
    case Qt::Key_Escape:
      return QChar(u'\x1b');
    default:
      break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return {};
  const QChar first = text.front();
  // Ctrl+H types a Backspace, Ctrl+M an Enter, as on the keyboard's own keys.
  if (first == u'\b' || first == u'\r' || first == u'\n' || first == u'\x1b') return first;
  // Other control characters come from Ctrl shortcuts (Ctrl+V is 0x16) or from Delete (0x7f)
  // and Tab: the control acts on them as commands.
  if (first.category() == QChar::Other_Control) return {};
  // Held Ctrl makes a letter a shortcut whatever text the platform reports with it (Ctrl and
  // Alt together stand for AltGr, which types characters).
  const Qt::KeyboardModifiers held = event.modifiers();
  if (held.testFlag(Qt::ControlModifier) && !held.testFlag(Qt::AltModifier)) return {};
  return first;
}

}  // namespace dralvo::keys
