// X11: the keys the scan-code table does not hold (the comma and full stop), by their keysyms
// in the layout the X server holds.

#include "ui/main/key_map_x11.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "ui/main/key_map.h"

// Last: Xlib defines macros (None, KeyPress, Bool) that would break Qt's headers.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace dralvo::keys {

int VirtualKeyFromX11Keysyms(std::uint32_t produced, std::uint32_t base, std::uint32_t shifted) {
  // The numeric pad: its base level is the navigation keysym (KP_End, KP_Delete, …); what the
  // key produced tells whether NumLock made it a digit.
  if (base >= XK_KP_Space && base <= XK_KP_Equal) {
    if (produced >= XK_KP_0 && produced <= XK_KP_9) {
      return kPad0 + static_cast<int>(produced - XK_KP_0);
    }
    // The decimal key gives KP_Decimal, KP_Separator, or a plain comma or full stop in layouts
    // that put the locale's separator on it.
    if (base == XK_KP_Delete && (produced == XK_KP_Decimal || produced == XK_KP_Separator ||
                                 produced == XK_comma || produced == XK_period)) {
      return kPadDecimal;
    }
    if (base == XK_KP_Enter) return kEnter;
    return kNone;
  }
  // The main block goes by the key, not by the shift level it produced.
  for (const std::uint32_t sym : {base, shifted}) {
    if (sym >= XK_0 && sym <= XK_9) return kDigit0 + static_cast<int>(sym - XK_0);
  }
  if (base >= XK_F1 && base <= XK_F12) return kF1 + static_cast<int>(base - XK_F1);
  switch (base) {
    case XK_comma:
      return kComma;
    case XK_period:
      return kFullStop;
    case XK_BackSpace:
      return kBackspace;
    case XK_Return:
      return kEnter;
    case XK_Escape:
      return kEscape;
    default:
      return kNone;
  }
}

namespace {

// The keysym at `level` of `group` of a key in a keyboard description, as XkbKeycodeToKeysym
// reads it from Xlib's own copy.
KeySym SymAt(XkbDescPtr xkb, KeyCode code, int group, int level) {
  if (code < xkb->min_key_code || code > xkb->max_key_code) return NoSymbol;
  const int groups = XkbKeyNumGroups(xkb, code);
  if (groups == 0) return NoSymbol;
  if (group >= groups) group = 0;
  if (level >= XkbKeyGroupWidth(xkb, code, group)) return NoSymbol;
  return XkbKeySymEntry(xkb, code, level, group);
}

}  // namespace

int VirtualKeyFromX11Event(const QKeyEvent& event) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr || event.nativeScanCode() == 0) return -1;
  // The layout as the server holds it now. Xlib's own copy (XkbKeycodeToKeysym) is read once
  // and never refreshed, since Qt takes the X events past Xlib: after a layout change it would
  // name keys by the old layout. One request per key is nothing at typing speed.
  XkbDescPtr xkb = XkbGetMap(x11->display(), XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
  if (xkb == nullptr) return -1;
  const auto keycode = static_cast<KeyCode>(event.nativeScanCode());
  // The X event state holds the active group (the layout) in bits 13 and 14.
  const int group = static_cast<int>((event.nativeModifiers() >> 13) & 3U);
  const KeySym base = SymAt(xkb, keycode, group, 0);
  const KeySym shifted = SymAt(xkb, keycode, group, 1);
  XkbFreeKeyboard(xkb, 0, True);
  return VirtualKeyFromX11Keysyms(event.nativeVirtualKey(), static_cast<std::uint32_t>(base),
                                  static_cast<std::uint32_t>(shifted));
}

}  // namespace dralvo::keys
