#pragma once
// The window system the program runs on, and the desktop around it, as the code that adapts
// to them asks.

#include <QByteArray>
#include <QString>

namespace dralvo::services {

// Whether a Qt platform name is native Wayland (Qt names its Wayland plugins "wayland",
// "wayland-egl", "wayland-brcm", ...).
//   "wayland" -> true   "wayland-egl" -> true   "xcb" -> false   "offscreen" -> false
bool IsWaylandPlatform(const QString& platformName);
// The same for the running application's platform.
bool IsWaylandPlatform();

// Whether the program runs on a Wayland session, natively or through XWayland.
bool IsWaylandSession();

// The desktops the program treats apart, from XDG_CURRENT_DESKTOP: a colon-separated list of
// names, the most specific first ("ubuntu:GNOME", "GNOME-Classic:GNOME", "KDE").
enum class Desktop { kOther, kGnome, kKdePlasma };
//   "GNOME" -> kGnome   "ubuntu:GNOME" -> kGnome   "KDE" -> kKdePlasma   "sway" -> kOther
Desktop DesktopFromName(const QByteArray& currentDesktop);
// The running session's desktop.
Desktop CurrentDesktop();

}  // namespace dralvo::services
