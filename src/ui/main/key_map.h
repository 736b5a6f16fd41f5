#pragma once
// The main window's key map: which key does what, and the presets of the function keys.
// Keys are named by Windows virtual-key codes whatever the platform; one small function per
// platform turns a Qt key event into such a code, naming the digit, Enter, Backspace, Esc and
// function keys by their place on the keyboard (Shift+8 is the 8 key, 56, even where the
// platform reports an asterisk; the key bearing 1 is 49 on a French keyboard too) and the
// comma and full-stop keys by the character they type in the layout in force.

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <cstdint>

class QKeyEvent;

namespace dralvo::keys {

// Virtual-key codes the map names.
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kDigit0 = 48;  // 48 … 57: digits of the main block
inline constexpr int kPad0 = 96;    // 96 … 105: digits of the numeric pad
inline constexpr int kPadDecimal = 110;
inline constexpr int kF1 = 112;  // 112 … 123: F1 … F12
inline constexpr int kComma = 188;
inline constexpr int kFullStop = 190;
inline constexpr int kNone = 0;  // a key the map does not name

enum class KeyAction {
  Nothing,
  RemoveLast,  // Backspace: the entry loses its last character
  Compute,     // Enter: click the compute key
  Clear,       // Esc: the entry becomes empty
  Digit,       // click the keypad button of digit `value`
  Decimal,     // click the decimal button btnp
  Preset,      // preset number `value` (0 for F1 … 9 for F10)
  Mode,        // select quantity mode `value` only (0 pressure, 1 flow)
};

struct KeyCommand {
  KeyAction action = KeyAction::Nothing;
  int value = 0;
};

// What a virtual-key code does.  49 -> {Digit, 1}   105 -> {Digit, 9}   121 -> {Preset, 9}
// 123 -> {Mode, 1}   190 -> {Decimal}   186 -> {Nothing}
KeyCommand CommandOf(int virtualKey);

// A preset's quantity mode and its rows in the source and target unit lists.
struct Preset {
  int mode;
  int sourceRow;
  int targetRow;
};

// Preset number 0 … 9 (F1 … F10).  PresetOf(2) -> {0, 5, 1} (kilopascal to bar)
Preset PresetOf(int number);

// The virtual-key code of a key event on the running platform (Windows, X11, Wayland, or the
// plain Qt key elsewhere, such as the offscreen platform and synthesized events). Each
// platform has its own file, chosen by the build.
int VirtualKeyOf(const QKeyEvent& event);

// From the Qt key alone: the keypad modifier tells the pad from the main block; a shifted key
// that reports another character (Key_Asterisk) names no key here.
//   (Key_1, KeypadModifier) -> 97   (Key_Period, KeypadModifier) -> 110   (Key_End, Keypad) -> 0
int VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers);

// Linux, X11 and Wayland alike: the keys named by their place, from the event's scan code
// (the xkb keycode, which is the kernel's key code + 8 under both). The pad's digit and
// decimal keys act only while they type a digit or a separator (`qtKey`: NumLock on); the
// rest go by the code alone. -1 for a code the table does not hold, such as the comma key,
// whose place differs between layouts.
//   (10, Key_Ampersand) -> 49 (the key bearing 1, AZERTY)   (87, Key_1) -> 97
//   (87, Key_End) -> 0   (91, Key_Comma) -> 110   (67, Key_F1) -> 112   (58, Key_M) -> -1
int VirtualKeyFromScanCode(std::uint32_t scanCode, int qtKey);

// The comma and full-stop keys by the text a key typed: "," -> 188, "." -> 190, else 0.
int VirtualKeyFromTypedText(const QString& text);

// The character a key types, as a Windows edit control would receive it, or QChar() for a key
// that types nothing. Printable text, Backspace ('\b'), Enter ('\r') and Esc (0x1b) are typed;
// Tab, Delete, arrows, function keys and keys with Ctrl (paste, copy, select all) are not.
QChar TypedCharacterOf(const QKeyEvent& event);

}  // namespace dralvo::keys
