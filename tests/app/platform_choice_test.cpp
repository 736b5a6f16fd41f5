// The window system chosen from the environment on a Wayland, X11 or unknown session, by desktop.

#include "app/platform_choice.h"

#include <QtTest>

// Qt Test pairs the two slots by name: choice_data fills a table, then choice runs once for each
// of its rows.
class PlatformChoiceTest : public QObject {
  Q_OBJECT
 private slots:
  void choice_data();
  void choice();
};

// The columns are declared in the order in which the loop below streams a row's values; a value
// streamed out of turn would land in another column of the same type unnoticed.
void PlatformChoiceTest::choice_data() {
  QTest::addColumn<QByteArray>("user");
  QTest::addColumn<QByteArray>("session");
  QTest::addColumn<QByteArray>("desktop");
  QTest::addColumn<QByteArray>("wayland");
  QTest::addColumn<QByteArray>("x11");
  QTest::addColumn<QByteArray>("chosen");
  // As an input this stands for an unset variable, as the expected value for no choice made.
  // QByteArray compares null and empty as equal, so the test accepts either.
  const QByteArray none;
  // Qt tries the platforms of such a list from left to right, so the two lists differ in which one
  // is the fallback.
  const QByteArray native("wayland;xcb");
  const QByteArray xwayland("xcb;wayland");
  struct Row {
    const char* name;
    QByteArray user, session, desktop, wayland, x11, chosen;
  };
  // Neighbouring rows differ in one input to pin one rule. "GNOME" with ":0" gives "xcb;wayland",
  // and without an X11 display "wayland;xcb". "ubuntu:GNOME" counts as GNOME because one entry
  // between the colons matches, while "GNOMEish" does not.
  const Row rows[] = {
      // Wayland sessions, by desktop.
      {"GNOME", none, "wayland", "GNOME", "wayland-0", ":0", xwayland},
      {"Ubuntu's GNOME", none, "wayland", "ubuntu:GNOME", "wayland-0", ":0", xwayland},
      {"GNOME Classic", none, "wayland", "GNOME-Classic:GNOME", "wayland-0", ":1", xwayland},
      {"GNOME, lower case", none, "wayland", "gnome", "wayland-0", ":0", xwayland},
      {"GNOME without XWayland", none, "wayland", "GNOME", "wayland-0", none, native},
      {"KDE Plasma", none, "wayland", "KDE", "wayland-0", ":0", native},
      {"sway", none, "wayland", "sway", "wayland-1", ":0", native},
      {"Hyprland", none, "wayland", "Hyprland", "wayland-1", ":1", native},
      {"unknown desktop", none, "wayland", "Weston", "wayland-0", ":0", native},
      {"desktop unset", none, "wayland", none, "wayland-0", ":0", native},
      {"not a GNOME name", none, "wayland", "GNOMEish", "wayland-0", ":0", native},
      {"Wayland socket, session type unknown", none, none, none, "wayland-1", ":1", native},
      {"GNOME socket, session type unknown", none, none, "GNOME", "wayland-0", ":0", xwayland},
      // X11 sessions: X11, also with a Wayland socket about (a nested compositor).
      {"X11 session with a Wayland socket about", none, "x11", "KDE", "wayland-0", ":0", "xcb"},
      {"GNOME on X11", none, "x11", "GNOME", none, ":0", "xcb"},
      {"plain X11: Qt decides", none, none, none, none, ":0", none},
      {"KDE on X11, session type unknown", none, none, "KDE", none, ":0", none},
      // The user's choice always wins.
      {"the user's choice wins", "xcb", "wayland", "KDE", "wayland-0", ":0", none},
      {"the user's Wayland choice wins on GNOME", "wayland", "wayland", "GNOME", "wayland-0", ":0",
       none},
      {"the user's Wayland choice wins on X11", "wayland", "x11", none, "wayland-0", ":0", none},
  };
  for (const Row& row : rows) {
    QTest::newRow(row.name) << row.user << row.session << row.desktop << row.wayland << row.x11
                            << row.chosen;
  }
}

void PlatformChoiceTest::choice() {
  QFETCH(QByteArray, user);
  QFETCH(QByteArray, session);
  QFETCH(QByteArray, desktop);
  QFETCH(QByteArray, wayland);
  QFETCH(QByteArray, x11);
  QFETCH(QByteArray, chosen);
  QCOMPARE(dralvo::app::ChosenPlatform(user, session, desktop, wayland, x11), chosen);
}

// The choice works on the five values passed in, so a core application without any window system
// is enough to run it.
QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
