// The translation of platform keys into the key map's codes, for the keys the map names.

#include "ui/main/key_map.h"

#include <QtTest>

using namespace dralvo::keys;

// Checks three lookups that turn a key press into a numeric code: by Qt key and modifiers, by scan
// code plus the key produced, and by typed text. The tables feed pure functions, so no window
// takes part. A result of 0 means that the key has no code; the scan code lookup also answers -1
// for a scan code its table does not hold.
class KeyMapTest : public QObject {
  Q_OBJECT
 private slots:
  void qt_keys_data();
  void qt_keys();
  void scan_codes_name_the_key_whatever_the_layout_data();
  void scan_codes_name_the_key_whatever_the_layout();
  void comma_and_full_stop_go_by_their_text();
};

// The cells are cast to int because QTest checks that each value has exactly the type of its
// column; qt_keys turns the modifiers back into flags.
void KeyMapTest::qt_keys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("code");
  const int pad = Qt::KeypadModifier;
  QTest::newRow("0") << int(Qt::Key_0) << 0 << 48;
  QTest::newRow("9 with shift") << int(Qt::Key_9) << int(Qt::ShiftModifier) << 57;
  // The keypad modifier alone moves a digit from 48 + n to 96 + n, so 9 gives 57 in the main block
  // and 105 on the pad.
  QTest::newRow("pad 0") << int(Qt::Key_0) << pad << 96;
  QTest::newRow("pad 9") << int(Qt::Key_9) << pad << 105;
  QTest::newRow("pad decimal as full stop") << int(Qt::Key_Period) << pad << 110;
  QTest::newRow("pad decimal as comma") << int(Qt::Key_Comma) << pad << 110;
  QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << 188;
  QTest::newRow("full stop") << int(Qt::Key_Period) << 0 << 190;
  // The modifier does not make a pad key a digit: with NumLock off the key arrives as End and has
  // no code.
  QTest::newRow("pad End without NumLock") << int(Qt::Key_End) << pad << 0;
  QTest::newRow("pad Enter") << int(Qt::Key_Enter) << pad << 13;
  QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 13;
  QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 8;
  QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 27;
  QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112;
  // F-keys run on from 112, so F12 is 112 + 11 = 123. F13 does not go on to 124 but gives 0.
  QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 123;
  QTest::newRow("F13 is no key here") << int(Qt::Key_F13) << 0 << 0;
  QTest::newRow("letter") << int(Qt::Key_A) << 0 << 0;
}

void KeyMapTest::qt_keys() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, code);
  QCOMPARE(VirtualKeyFromQt(key, Qt::KeyboardModifiers(modifiers)), code);
}

void KeyMapTest::scan_codes_name_the_key_whatever_the_layout_data() {
  QTest::addColumn<uint>("scanCode");
  QTest::addColumn<int>("key");  // what the key produced in the layout in force
  QTest::addColumn<int>("code");
  // Scan codes 10, 17 and 18 give the code 39 higher, whatever character the layout produced; 19
  // breaks the run and gives 48.
  QTest::newRow("key bearing 1, AZERTY") << 10u << int(Qt::Key_Ampersand) << 49;
  QTest::newRow("key bearing 8, shifted") << 17u << int(Qt::Key_Asterisk) << 56;
  QTest::newRow("key bearing 9") << 18u << int(Qt::Key_9) << 57;
  QTest::newRow("key bearing 0, AZERTY") << 19u << int(Qt::Key_Agrave) << 48;
  QTest::newRow("pad 1, NumLock on") << 87u << int(Qt::Key_1) << 97;
  QTest::newRow("pad 0, NumLock on") << 90u << int(Qt::Key_0) << 96;
  QTest::newRow("pad 9, NumLock on") << 81u << int(Qt::Key_9) << 105;
  // The scan code is that of pad 1 above. Just the produced key, End instead of 1, shows that
  // NumLock is off.
  QTest::newRow("pad 1, NumLock off") << 87u << int(Qt::Key_End) << 0;
  QTest::newRow("pad decimal") << 91u << int(Qt::Key_Period) << 110;
  QTest::newRow("pad decimal giving a comma") << 91u << int(Qt::Key_Comma) << 110;
  QTest::newRow("pad decimal, NumLock off") << 91u << int(Qt::Key_Delete) << 0;
  QTest::newRow("pad Enter") << 104u << int(Qt::Key_Enter) << 13;
  QTest::newRow("Return") << 36u << int(Qt::Key_Return) << 13;
  QTest::newRow("Backspace") << 22u << int(Qt::Key_Backspace) << 8;
  QTest::newRow("Esc") << 9u << int(Qt::Key_Escape) << 27;
  QTest::newRow("F1") << 67u << int(Qt::Key_F1) << 112;
  QTest::newRow("F10") << 76u << int(Qt::Key_F10) << 121;
  // F11 and F12 do not follow F10 in scan codes: 76 gives 121, but 122 belongs to 95.
  QTest::newRow("F11") << 95u << int(Qt::Key_F11) << 122;
  QTest::newRow("F12") << 96u << int(Qt::Key_F12) << 123;
  // Not held by the table: the comma key's place differs between layouts.
  QTest::newRow("comma key of US, ';' in AZERTY") << 59u << int(Qt::Key_Semicolon) << -1;
  QTest::newRow("minus key") << 20u << int(Qt::Key_Minus) << -1;
}

void KeyMapTest::scan_codes_name_the_key_whatever_the_layout() {
  QFETCH(uint, scanCode);
  QFETCH(int, key);
  QFETCH(int, code);
  QCOMPARE(VirtualKeyFromScanCode(scanCode, key), code);
}

void KeyMapTest::comma_and_full_stop_go_by_their_text() {
  QCOMPARE(VirtualKeyFromTypedText(QStringLiteral(",")), 188);
  QCOMPARE(VirtualKeyFromTypedText(QStringLiteral(".")), 190);
  // The text must be exactly one comma or full stop; an empty text or two commas give 0.
  for (const char* other : {";", "<", "m", "", ",,"}) {
    QCOMPARE(VirtualKeyFromTypedText(QString::fromLatin1(other)), 0);
  }
}

QTEST_GUILESS_MAIN(KeyMapTest)
#include "key_map_test.moc"
