// Qt's platform names and the desktop names of XDG_CURRENT_DESKTOP, as the program reads them.

#include "services/window_system.h"

#include <QtTest>
#include <utility>

using dralvo::services::Desktop;

// Checks two readings of the windowing environment: which Qt platform names count as Wayland, and
// which desktop a colon-separated list of names stands for. Each runs over literal names and
// passes the name as the failure message, so a failing case identifies itself.
class WindowSystemTest : public QObject {
  Q_OBJECT
 private slots:
  void wayland_platforms();
  void desktops();
};

void WindowSystemTest::wayland_platforms() {
  for (const char* name : {"wayland", "wayland-egl", "wayland-brcm"}) {
    QVERIFY2(dralvo::services::IsWaylandPlatform(QLatin1String(name)), name);
  }
  // "waylandish" shares the prefix, so a plain starts-with test would fail here, while
  // "wayland-egl" above must still pass.
  for (const char* name : {"xcb", "windows", "offscreen", "minimal", "eglfs", "waylandish", ""}) {
    QVERIFY2(!dralvo::services::IsWaylandPlatform(QLatin1String(name)), name);
  }
  QVERIFY(!dralvo::services::IsWaylandPlatform());  // this test runs on the offscreen platform
}

void WindowSystemTest::desktops() {
  // Case does not matter, but a substring search for GNOME would fail: "GNOME-Flashback" alone is
  // kOther.
  const std::pair<const char*, Desktop> cases[] = {
      {"GNOME", Desktop::kGnome},
      {"ubuntu:GNOME", Desktop::kGnome},
      {"GNOME-Classic:GNOME", Desktop::kGnome},
      {"Pop:GNOME", Desktop::kGnome},
      {"gnome", Desktop::kGnome},
      {"KDE", Desktop::kKdePlasma},
      {"sway", Desktop::kOther},
      {"Hyprland", Desktop::kOther},
      {"GNOME-Flashback", Desktop::kOther},
      {"XFCE", Desktop::kOther},
      {"", Desktop::kOther},
      {":", Desktop::kOther},
  };
  for (const auto& [name, desktop] : cases) {
    QVERIFY2(dralvo::services::DesktopFromName(name) == desktop, name);
  }
}

QTEST_MAIN(WindowSystemTest)
#include "window_system_test.moc"
