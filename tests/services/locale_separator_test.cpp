// The calculator's separator for a locale's name against Qt's own reading of the same name, for
// every language, script and territory Qt's CLDR data knows, the old language codes Qt takes,
// and the shapes names come in (a POSIX locale's codeset and modifier, a browser's tag).

#include "calculator/locale_separator.h"

#include <QLocale>
#include <QTest>
#include <map>
#include <set>

namespace {

QString Ours(const QString& name) {
  return QString::fromUtf8(dralvo::calculator::LocaleDecimalSeparator(name.toStdString()));
}

}  // namespace

class LocaleSeparatorTest : public QObject {
  Q_OBJECT

 private slots:
  void every_name_qt_knows_gives_qts_separator() {
    std::set<QString> languages;
    // Each language's own scripts, and two that most languages are not written in.
    std::map<QString, std::set<QString>> scripts;
    std::set<QString> territories{QStringLiteral("XX")};  // one no locale has
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
      const QString language = QLocale::languageToCode(locale.language());
      languages.insert(language);
      scripts[language].insert(QLocale::scriptToCode(locale.script()));
      territories.insert(QLocale::territoryToCode(locale.territory()));
    }
    // Every code of two or three letters, so that Qt's aliases and unknown codes count too.
    for (int length = 2; length <= 3; ++length) {
      for (int n = 0, total = length == 2 ? 26 * 26 : 26 * 26 * 26; n < total; ++n) {
        QString code;
        for (int at = 0, rest = n; at < length; ++at, rest /= 26) {
          code.prepend(QChar(u'a' + rest % 26));
        }
        const QLocale locale(code);
        if (locale.language() != QLocale::C) {
          languages.insert(code);
          scripts[code] = scripts[QLocale::languageToCode(locale.language())];
        }
        QCOMPARE(Ours(code), locale.decimalPoint());
      }
    }
    int differences = 0;
    const auto check = [&](const QString& name) {
      const QString want = QLocale(name).decimalPoint();
      if (Ours(name) != want && ++differences <= 10) {
        qWarning("%s: %s, Qt %s (regenerate with dralvo-locale-separators)", qPrintable(name),
                 qPrintable(Ours(name)), qPrintable(want));
      }
    };
    for (const QString& language : languages) {
      for (const QString& territory : territories) check(language + u'_' + territory);
      std::set<QString> written = scripts[language];
      written.insert({QStringLiteral("Latn"), QStringLiteral("Arab")});
      for (const QString& script : written) {
        check(language + u'_' + script);
        for (const QString& territory : territories) {
          check(language + u'_' + script + u'_' + territory);
        }
      }
    }
    QCOMPARE(differences, 0);
  }

  void names_as_the_environment_and_browsers_write_them() {
    for (const char* name : {"pl_PL.UTF-8", "de_AT.UTF-8@euro",
                             "de_CH@euro",  "sr_RS@latin",
                             "DE_at",       "de-AT",
                             "pt-BR",       "zh-Hant-TW",
                             "es-419",      "en_150",
                             "C",           "C.UTF-8",
                             "POSIX",       "",
                             "x",           "en_US_POSIX",
                             "de__AT",      "de_A1",
                             "12_PL",       "pl_PL_PL_PL"}) {
      const QString ours = Ours(QString::fromLatin1(name));
      const QString qt = QLocale(QString::fromLatin1(name)).decimalPoint();
      QVERIFY2(ours == qt, qPrintable(QStringLiteral("%1: %2, Qt %3").arg(name, ours, qt)));
    }
  }
};

QTEST_APPLESS_MAIN(LocaleSeparatorTest)
#include "locale_separator_test.moc"
