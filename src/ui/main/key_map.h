#pragma once
// The desktop's key adapters: one small function per platform turns a Qt key event into the
// calculator's key code (calculator/keys.h says what each key does), naming the digit, Enter,
// Backspace, Esc and function keys by their place on the keyboard (Shift+8 is the 8 key, 56, even
// where the platform reports an asterisk; the key bearing 1 is 49 on a French keyboard too) and the
// comma and full-stop keys by the character they type in the layout in force.

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <cstdint>

#include "calculator/keys.h"

class QKeyEvent;

namespace dralvo::keys {

// The key codes are the calculator's: the adapters below only name keys.
using calculator::kBackspace;
using calculator::kComma;
using calculator::kDigit0;
using calculator::kEnter;
using calculator::kEscape;
using calculator::kF1;
using calculator::kFullStop;
using calculator::kNone;
using calculator::kPad0;
using calculator::kPadDecimal;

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
