#pragma once
// The main window's key map: which key does what, and the presets of the function keys.
// Keys are named by Windows virtual-key codes whatever the platform; one small function per
// platform turns a Qt key event into such a code, always naming the physical key (Shift+8 is
// the 8 key, 56, even where the platform reports an asterisk).

#include <QChar>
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

// The virtual-key code of a key event on the running platform (X11, Windows, or the plain Qt
// key elsewhere, such as the offscreen platform and synthesized events).
int VirtualKeyOf(const QKeyEvent& event);

// From the Qt key alone: the keypad modifier tells the pad from the main block; a shifted key
// that reports another character (Key_Asterisk) names no key here.
//   (Key_1, KeypadModifier) -> 97   (Key_Period, KeypadModifier) -> 110   (Key_End, Keypad) -> 0
int VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers);

#if DRALVO_HAVE_X11
// From X11 keysyms: `produced` is the keysym the key gave with the current modifiers and
// NumLock, `base` and `shifted` the keysyms of the same physical key at shift levels 0 and 1
// of the active group. Main-block keys go by their base (so Shift+8 is 56; a layout with the
// digits on the shift level still gives digits); pad keys by what they produced, which depends
// on NumLock.  (asterisk, 8, asterisk) -> 56   (KP_1, KP_End, KP_1) -> 97
//   (KP_End, KP_End, KP_1) -> 0
int VirtualKeyFromX11Keysyms(std::uint32_t produced, std::uint32_t base, std::uint32_t shifted);
#endif

// The platform translators VirtualKeyOf picks from; each gives -1 for an event it cannot
// name (another platform, or a synthesized event without native codes).
#if DRALVO_HAVE_X11
int VirtualKeyFromX11Event(const QKeyEvent& event);
#endif
#if defined(Q_OS_WIN)
int VirtualKeyFromWindowsEvent(const QKeyEvent& event);
#endif

// The character a key types, as a Windows edit control would receive it, or QChar() for a key
// that types nothing. Printable text, Backspace ('\b'), Enter ('\r') and Esc (0x1b) are typed;
// Tab, Delete, arrows, function keys and keys with Ctrl (paste, copy, select all) are not.
QChar TypedCharacterOf(const QKeyEvent& event);

}  // namespace dralvo::keys
