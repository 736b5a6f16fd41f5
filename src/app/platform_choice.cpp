#include "app/platform_choice.h"

#include <QtGlobal>

namespace dralvo::app {

QByteArray ChosenPlatform(const QByteArray& userChoice, const QByteArray& sessionType,
                          const QByteArray& waylandDisplay, const QByteArray& x11Display) {
  if (!userChoice.isEmpty()) return {};
  // An X11 session with a Wayland socket about (a nested compositor, a leftover variable):
  // Qt alone would take Wayland whenever its plugin is installed.
  if (sessionType == "x11" && !x11Display.isEmpty()) return "xcb";
  // Native Wayland, or XWayland where Qt's Wayland plugin is not installed.
  if (sessionType == "wayland" || !waylandDisplay.isEmpty()) return "wayland;xcb";
  return {};
}

PlatformChoice::PlatformChoice() {
  const QByteArray chosen = ChosenPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                                           qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
  if (chosen.isEmpty()) return;
  set_ = qputenv("QT_QPA_PLATFORM", chosen);
}

PlatformChoice::~PlatformChoice() {
  Release();
}

void PlatformChoice::Release() {
  if (set_) qunsetenv("QT_QPA_PLATFORM");
  set_ = false;
}

}  // namespace dralvo::app
