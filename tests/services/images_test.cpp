// The program's images: compiled into anything that links the windows library, drawn with a
// transparent background, and the Windows icon carrying the sizes Windows asks for.

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

class ImagesTest : public QObject {
  Q_OBJECT
 private slots:
  void compiled_in_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("transparentCorners");
    QTest::newRow("stay on top") << ":/images/ontop.svg" << true;
    QTest::newRow("closed folder") << ":/images/folder-closed.svg" << true;
    QTest::newRow("help") << ":/images/help.svg" << true;
    QTest::newRow("open folder") << ":/images/folder-open.svg" << true;
    QTest::newRow("application icon") << ":/images/dralvo-calc.svg" << true;
  }
  void compiled_in() {
    QFETCH(QString, path);
    QFETCH(bool, transparentCorners);
    QSvgRenderer svg(path);
    QVERIFY2(svg.isValid(), qPrintable(path));
    QCOMPARE(svg.viewBox().width(), svg.viewBox().height());

    // The same drawing through QIcon, as the toolbar takes it, at the toolbar's size.
    const QImage image =
        QIcon(path).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(16, 16));
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
    QVERIFY2(opaque > 30, "the image draws something at 16 px");
    if (transparentCorners) {
      QCOMPARE(qAlpha(image.pixel(15, 0)), 0);
      QCOMPARE(qAlpha(image.pixel(0, 15)), 0);
    }
  }

  void windows_icon_sizes() {
    QImageReader ico(QStringLiteral(DRALVO_WINDOWS_ICON));
    QVERIFY2(ico.canRead(), qPrintable(ico.errorString()));
    QList<int> sizes;
    for (int i = 0; i < ico.imageCount(); ++i) {
      QVERIFY(ico.jumpToImage(i));
      const QImage image = ico.read();
      QCOMPARE(image.width(), image.height());
      sizes << image.width();
    }
    QCOMPARE(sizes, (QList<int>{16, 32, 48, 256}));
  }
};

QTEST_MAIN(ImagesTest)
#include "images_test.moc"
