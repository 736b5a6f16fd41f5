#pragma once
// Which window system the program takes where it has a choice: a Wayland session offers both
// native Wayland and X11 through XWayland.
//
// Native Wayland is the default on KDE Plasma and the wlroots compositors (sway, Hyprland, ...):
// text and images are sharp at every scale, fractional ones included (XWayland windows are
// scaled up and blurred), and the compositor handles the window as one of its own. The price
// is the stay-on-top option: Wayland lets no program keep its window above others (KWin's
// window menu offers it instead), so the toolbar button says so there.
//
// GNOME takes XWayland: mutter leaves a native Qt window to draw its own foreign title bar,
// places the help window at the screen's top-left corner rather than over the main window,
// and keeps an X11 window above others on request, so the window looks and behaves as
// GNOME's own. QT_QPA_PLATFORM, set by the user,
// always wins.

#include <QByteArray>

namespace dralvo::app {

// The platform list for Qt from the environment's values (QT_QPA_PLATFORM, XDG_SESSION_TYPE,
// XDG_CURRENT_DESKTOP, WAYLAND_DISPLAY, DISPLAY): empty where the user's own QT_QPA_PLATFORM
// decides or nothing needs deciding. The second name of a list is taken where the first
// cannot connect.
//   ("", "wayland", "KDE", "wayland-0", ":0") -> "wayland;xcb"
//   ("", "wayland", "GNOME", "wayland-0", ":0") -> "xcb;wayland"
//   ("", "x11", "KDE", "wayland-0", ":0") -> "xcb"
//   ("xcb", "wayland", "KDE", "wayland-0", ":0") -> ""     ("", "", "", "", ":0") -> ""
QByteArray ChosenPlatform(const QByteArray& userChoice, const QByteArray& sessionType,
                          const QByteArray& currentDesktop, const QByteArray& waylandDisplay,
                          const QByteArray& x11Display);

// Sets the choice for the QApplication about to be made; the returned guard takes it back
// once that application exists, so that programs started from this one (the browser of a
// help link) choose for themselves.
class PlatformChoice {
 public:
  PlatformChoice();
  ~PlatformChoice();
  PlatformChoice(const PlatformChoice&) = delete;
  PlatformChoice& operator=(const PlatformChoice&) = delete;

  // Takes the choice back from the environment (the application has read it).
  void Release();

 private:
  bool set_ = false;
};

}  // namespace dralvo::app
