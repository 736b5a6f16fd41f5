#include "app/platform_choice.h"

#include <QtGlobal>

#include "services/window_system.h"

namespace dralvo::app {

QByteArray ChosenPlatform(const QByteArray& userChoice, const QByteArray& sessionType,
                          const QByteArray& currentDesktop, const QByteArray& waylandDisplay,
                          const QByteArray& x11Display) {
  if (!userChoice.isEmpty()) return {};
  // An X11 session with a Wayland socket about (a nested compositor, a leftover variable):
  // Qt alone would take Wayland whenever its plugin is installed.
  if (sessionType == "x11" && !x11Display.isEmpty()) return "xcb";
  if (sessionType != "wayland" && waylandDisplay.isEmpty()) return {};
  // GNOME: XWayland, or native Wayland where XWayland is off (no DISPLAY) or refuses.
  if (services::DesktopFromName(currentDesktop) == services::Desktop::kGnome &&
      !x11Display.isEmpty()) {
    return "xcb;wayland";
  }
  // Native Wayland, or XWayland where Qt's Wayland plugin is not installed.
  return "wayland;xcb";
}

PlatformChoice::PlatformChoice() {
  const QByteArray chosen = ChosenPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                                           qgetenv("XDG_CURRENT_DESKTOP"),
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
