// The window system chosen from the environment on a Wayland, X11 or unknown session.

#include "app/platform_choice.h"

#include <QtTest>

class PlatformChoiceTest : public QObject {
  Q_OBJECT
 private slots:
  void choice_data();
  void choice();
};

void PlatformChoiceTest::choice_data() {
  QTest::addColumn<QByteArray>("user");
  QTest::addColumn<QByteArray>("session");
  QTest::addColumn<QByteArray>("wayland");
  QTest::addColumn<QByteArray>("x11");
  QTest::addColumn<QByteArray>("chosen");
  QTest::newRow("Wayland session")
      << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
      << QByteArray("wayland;xcb");
  QTest::newRow("Wayland socket, session type unknown")
      << QByteArray() << QByteArray() << QByteArray("wayland-1") << QByteArray(":1")
      << QByteArray("wayland;xcb");
  QTest::newRow("X11 session with a Wayland socket about")
      << QByteArray() << QByteArray("x11") << QByteArray("wayland-0") << QByteArray(":0")
      << QByteArray("xcb");
  QTest::newRow("the user's choice wins")
      << QByteArray("xcb") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
      << QByteArray();
  QTest::newRow("the user's Wayland choice wins on X11")
      << QByteArray("wayland") << QByteArray("x11") << QByteArray("wayland-0") << QByteArray(":0")
      << QByteArray();
  QTest::newRow("plain X11: Qt decides")
      << QByteArray() << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
}

void PlatformChoiceTest::choice() {
  QFETCH(QByteArray, user);
  QFETCH(QByteArray, session);
  QFETCH(QByteArray, wayland);
  QFETCH(QByteArray, x11);
  QFETCH(QByteArray, chosen);
  QCOMPARE(dralvo::app::ChosenPlatform(user, session, wayland, x11), chosen);
}

QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
