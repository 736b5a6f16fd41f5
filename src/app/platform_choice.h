#pragma once
// Which window system the program takes where it has a choice: a Wayland session offers both
// native Wayland and X11 through XWayland.
//
// Native Wayland is the default there: text and images are sharp at every scale, fractional
// ones included (XWayland windows are scaled up and blurred), and the compositor handles the
// window as one of its own. The price is the stay-on-top option: Wayland lets no program keep
// its window above others (the compositor's window menu offers it instead), so the toolbar
// button says so there. QT_QPA_PLATFORM=xcb chooses XWayland, where the option works under
// compositors that honour it (KWin, mutter).

#include <QByteArray>

namespace dralvo::app {

// The platform list for Qt from the environment's values: empty where the user's own
// QT_QPA_PLATFORM decides or nothing needs deciding.
//   ("", "wayland", "wayland-0", ":0") -> "wayland;xcb"   ("", "x11", "wayland-0", ":0") -> "xcb"
//   ("xcb", "wayland", "wayland-0", ":0") -> ""          ("", "", "", ":0") -> ""
QByteArray ChosenPlatform(const QByteArray& userChoice, const QByteArray& sessionType,
                          const QByteArray& waylandDisplay, const QByteArray& x11Display);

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
