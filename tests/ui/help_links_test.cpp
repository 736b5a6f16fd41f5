// The help window's link targets: only well-formed addresses from the build settings become
// links, and nothing in an address can change what kind of link it is.

#include <QTest>

#include "ui/help/link_targets.h"

using dralvo::ui::ContactMailSetting;
using dralvo::ui::MailTarget;
using dralvo::ui::ProductUrlSetting;
using dralvo::ui::WebCaption;
using dralvo::ui::WebTarget;

// Feeds addresses to MailTarget and WebTarget and compares the fully encoded URL that comes back;
// an invalid QUrl stands for no link. Characters with a meaning in URLs are either encoded or make
// the address fail, depending on where they stand. WebCaption runs on the same web rows, including
// refused ones, because it returns text whether or not a link can be made. The last test puts the
// build's own settings through the same functions.
class HelpLinksTest : public QObject {
  Q_OBJECT
 private slots:
  void mail_target_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("target");  // empty: no link
    QTest::newRow("plain") << "kontakt@dralvo.example"
                           << "mailto:kontakt@dralvo.example";
    QTest::newRow("plus and dots") << "biuro.pl+calc@mail.dralvo.example"
                                   << "mailto:biuro.pl+calc@mail.dralvo.example";
    // A bare question mark would start the mailto query and make subject=x a header; as %3F it
    // stays part of the local part.
    QTest::newRow("query cannot add headers") << "a?subject=x@dralvo.example"
                                              << "mailto:a%3Fsubject=x@dralvo.example";
    // The percent sign itself is encoded as %25, so a%41 becomes a%2541 and decodes back to a%41,
    // not to aA.
    QTest::newRow("percent is literal") << "a%41@dralvo.example"
                                        << "mailto:a%2541@dralvo.example";
    QTest::newRow("fragment is literal") << "a#b@dralvo.example"
                                         << "mailto:a%23b@dralvo.example";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no at") << "kontakt.dralvo.example"
                           << "";
    QTest::newRow("two ats") << "a@b@dralvo.example"
                             << "";
    QTest::newRow("no local part") << "@dralvo.example"
                                   << "";
    QTest::newRow("no host") << "kontakt@"
                             << "";
    QTest::newRow("space") << "kon takt@dralvo.example"
                           << "";
    // A line break is refused outright rather than encoded, so no second header line can ride
    // along.
    QTest::newRow("newline") << "kontakt@dralvo.example\nBcc: x@y"
                             << "";
    // After the at sign a question mark is not encoded but makes the address invalid, since it
    // cannot be part of a host name.
    QTest::newRow("host with query") << "kontakt@dralvo.example?body=x"
                                     << "";
    QTest::newRow("host with empty label") << "kontakt@dralvo..example"
                                           << "";
  }
  void mail_target() {
    QFETCH(QString, address);
    QFETCH(QString, target);
    const QUrl url = MailTarget(address);
    QCOMPARE(url.isValid(), !target.isEmpty());
    if (url.isValid()) QCOMPARE(url.toString(QUrl::FullyEncoded), target);
  }

  void web_target_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("caption");
    QTest::newRow("https page") << "https://www.dralvo.example/dralvo-calc" << true
                                << "www.dralvo.example/dralvo-calc";
    QTest::newRow("http host") << "http://dralvo.example" << true << "dralvo.example";
    QTest::newRow("no scheme") << "www.dralvo.example" << false << "www.dralvo.example";
    // Captions drop what stands up to and including "://". This address has no such part and stays
    // whole, while the file address below keeps only its path.
    QTest::newRow("script") << "javascript:alert(1)" << false << "javascript:alert(1)";
    QTest::newRow("local file") << "file:///etc/passwd" << false << "/etc/passwd";
    QTest::newRow("no host") << "https:///dralvo-calc" << false << "/dralvo-calc";
    QTest::newRow("space") << "https://www.dralvo.example/a b" << false << "www.dralvo.example/a b";
    QTest::newRow("empty") << "" << false << "";
  }
  void web_target() {
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QFETCH(QString, caption);
    const QUrl url = WebTarget(address);
    QCOMPARE(url.isValid(), valid);
    // A valid web address must come through unchanged, with nothing added or re-encoded.
    if (valid) QCOMPARE(url.toString(QUrl::FullyEncoded), address);
    QCOMPARE(WebCaption(address), caption);
  }

  // The settings this build was configured with make working links.
  void build_settings_are_links() {
    // Only validity is checked, because the configured addresses differ from build to build.
    QVERIFY(MailTarget(ContactMailSetting()).isValid());
    QVERIFY(WebTarget(ProductUrlSetting()).isValid());
  }
};

QTEST_GUILESS_MAIN(HelpLinksTest)
#include "help_links_test.moc"
