/*
 * Answers from Qt's platform name and two environment variables, read afresh at each call.
 */
#include "services/window_system.h"

#include <QGuiApplication>
#include <QList>

namespace dralvo::services {

bool IsWaylandPlatform(const QString& platformName) {
  return platformName == QLatin1String("wayland") ||
         platformName.startsWith(QLatin1String("wayland-"));
}

bool IsWaylandPlatform() {
  return IsWaylandPlatform(QGuiApplication::platformName());
}

bool IsWaylandSession() {
  // Under XWayland the platform name is "xcb", so only the variable tells; set but empty counts.
  return IsWaylandPlatform() || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

Desktop DesktopFromName(const QByteArray& currentDesktop) {
  // The first known name wins: "KDE:GNOME" gives kKdePlasma; an unset variable gives kOther.
  for (const QByteArray& name : currentDesktop.split(':')) {
    const QByteArray lower = name.trimmed().toLower();
    if (lower == "gnome") return Desktop::kGnome;
    if (lower == "kde") return Desktop::kKdePlasma;
  }
  return Desktop::kOther;
}

Desktop CurrentDesktop() {
  return DesktopFromName(qgetenv("XDG_CURRENT_DESKTOP"));
}

}  // namespace dralvo::services
