// The translations every platform shares: the plain Qt key, the xkb keycode of a key and the
// text it typed.

#include "ui/main/key_map.h"

#include <QKeyEvent>
#include <QString>
#include <array>
#include <cstddef>
#include <utility>

namespace dralvo::keys {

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

// The xkb keycodes of the keys the map names by their place on the keyboard (X11 and Wayland
// both report them as the event's scan code), and the comma and full stop by their text.
namespace {

// xkb keycodes (the kernel's key code + 8), the same under X11 and Wayland and under every
// layout: a layout changes what a key types, not its code.
constexpr std::uint32_t kCodeEscape = 9;
constexpr std::uint32_t kCodeDigit1 = 10;  // 10 … 18: the keys bearing 1 … 9
constexpr std::uint32_t kCodeDigit0 = 19;
constexpr std::uint32_t kCodeBackspace = 22;
constexpr std::uint32_t kCodeReturn = 36;
constexpr std::uint32_t kCodeF1 = 67;  // 67 … 76: F1 … F10
constexpr std::uint32_t kCodeF11 = 95;
constexpr std::uint32_t kCodeF12 = 96;
constexpr std::uint32_t kCodePadDecimal = 91;
constexpr std::uint32_t kCodePadEnter = 104;
constexpr std::uint32_t kCodePadComma = 129;  // the separate pad comma of some keyboards

// The pad's digit keys by code: 7 8 9 / 4 5 6 / 1 2 3 / 0.
constexpr std::array<std::pair<std::uint32_t, int>, 10> kPadDigits{{
    {90, 0},
    {87, 1},
    {88, 2},
    {89, 3},
    {83, 4},
    {84, 5},
    {85, 6},
    {79, 7},
    {80, 8},
    {81, 9},
}};

}  // namespace

int VirtualKeyFromScanCode(std::uint32_t scanCode, int qtKey) {
  if (scanCode >= kCodeDigit1 && scanCode < kCodeDigit0) {
    return kDigit0 + 1 + static_cast<int>(scanCode - kCodeDigit1);
  }
  if (scanCode >= kCodeF1 && scanCode < kCodeF1 + 10) {
    return kF1 + static_cast<int>(scanCode - kCodeF1);
  }
  for (const auto& [code, digit] : kPadDigits) {
    if (scanCode != code) continue;
    // Without NumLock the key is an arrow or Home/End/PgUp/PgDn and acts on the field.
    const bool typesDigit = qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9;
    return typesDigit ? kPad0 + digit : kNone;
  }
  switch (scanCode) {
    case kCodeDigit0:
      return kDigit0;
    case kCodeEscape:
      return kEscape;
    case kCodeBackspace:
      return kBackspace;
    case kCodeReturn:
    case kCodePadEnter:
      return kEnter;
    case kCodeF11:
      return kF1 + 10;
    case kCodeF12:
      return kF1 + 11;
    case kCodePadDecimal:
    case kCodePadComma:
      // Without NumLock the decimal key is Delete.
      return qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma ? kPadDecimal : kNone;
    default:
      return -1;
  }
}

int VirtualKeyFromTypedText(const QString& text) {
  if (text == QLatin1String(",")) return kComma;
  if (text == QLatin1String(".")) return kFullStop;
  return kNone;
}

}  // namespace dralvo::keys
