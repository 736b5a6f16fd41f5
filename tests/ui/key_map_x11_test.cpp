// The X11 translation of keysyms into the key map's codes.

#include "ui/main/key_map_x11.h"

#include <X11/keysym.h>

#include <QtTest>

#include "ui/main/key_map.h"

using namespace dralvo::keys;

// Checks one lookup that finds the code of a physical key from three keysyms: the one the press
// produced and those on the plain and shifted levels of the key. The levels identify the key,
// while the produced keysym tells whether NumLock was on. A key without a code gives 0.
class KeyMapX11Test : public QObject {
  Q_OBJECT
 private slots:
  void x11_keys_name_the_physical_key_data();
  void x11_keys_name_the_physical_key();
};

void KeyMapX11Test::x11_keys_name_the_physical_key_data() {
  QTest::addColumn<uint>("produced");
  QTest::addColumn<uint>("base");
  QTest::addColumn<uint>("shifted");
  QTest::addColumn<int>("code");
  QTest::newRow("shift+8 gives an asterisk")
      << uint(XK_asterisk) << uint(XK_8) << uint(XK_asterisk) << 56;
  // The digit may stand on either level: here it is the shifted one, above it the plain one.
  QTest::newRow("digits on the shift level (AZERTY)")
      << uint(XK_ampersand) << uint(XK_ampersand) << uint(XK_1) << 49;
  QTest::newRow("pad 1, NumLock on") << uint(XK_KP_1) << uint(XK_KP_End) << uint(XK_KP_1) << 97;
  // The levels equal those of the row before; the produced keysym alone changes 97 to 0.
  QTest::newRow("pad 1, NumLock off") << uint(XK_KP_End) << uint(XK_KP_End) << uint(XK_KP_1) << 0;
  QTest::newRow("pad decimal") << uint(XK_KP_Decimal) << uint(XK_KP_Delete) << uint(XK_KP_Decimal)
                               << 110;
  // The produced keysym is the ordinary comma, yet the pad keysyms on the levels make it 110 and
  // not 188.
  QTest::newRow("pad decimal giving a comma")
      << uint(XK_comma) << uint(XK_KP_Delete) << uint(XK_KP_Separator) << 110;
  QTest::newRow("pad decimal, NumLock off")
      << uint(XK_KP_Delete) << uint(XK_KP_Delete) << uint(XK_KP_Decimal) << 0;
  QTest::newRow("pad Enter") << uint(XK_KP_Enter) << uint(XK_KP_Enter) << uint(XK_KP_Enter) << 13;
  QTest::newRow("shift+comma") << uint(XK_less) << uint(XK_comma) << uint(XK_less) << 188;
  QTest::newRow("full stop") << uint(XK_period) << uint(XK_period) << uint(XK_greater) << 190;
  QTest::newRow("F10") << uint(XK_F10) << uint(XK_F10) << uint(XK_F10) << 121;
  QTest::newRow("BackSpace") << uint(XK_BackSpace) << uint(XK_BackSpace) << uint(XK_BackSpace) << 8;
  QTest::newRow("letter") << uint(XK_a) << uint(XK_a) << uint(XK_A) << 0;
}

void KeyMapX11Test::x11_keys_name_the_physical_key() {
  QFETCH(uint, produced);
  QFETCH(uint, base);
  QFETCH(uint, shifted);
  QFETCH(int, code);
  QCOMPARE(VirtualKeyFromX11Keysyms(produced, base, shifted), code);
}

QTEST_GUILESS_MAIN(KeyMapX11Test)
#include "key_map_x11_test.moc"
