// The program's images: compiled into anything that links the windows library at the sizes the
// screens' pixel ratios need, drawn with a transparent background, and the Windows icon carrying
// the sizes Windows asks for.

#include "services/images.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

// Whether one of Qt's image-format plugins is loaded into this process.
bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

}  // namespace

class ImagesTest : public QObject {
  Q_OBJECT
 private slots:
  // Drawing the images needs none of Qt's image-format plugins, which Qt's reader would load
  // all of to find a file's format, before the window's first paint.
  void drawn_without_image_plugins() {
    QVERIFY(!ImagePluginLoaded());
    for (const char16_t* name : {u"ontop", u"folder-closed", u"help", u"dralvo-calc"}) {
      const QIcon icon = dralvo::ImageIcon(name);
      QVERIFY(!icon.pixmap(QSize(16, 16), 1.0).isNull());
      QVERIFY(!icon.pixmap(QSize(16, 16), 2.0).isNull());
    }
    QVERIFY2(!ImagePluginLoaded(), "an image-format plugin was loaded");
  }

  // The tool bar's images are read once and kept for every repaint; the window icon's, which
  // the window system copies, are not held in memory after they are handed over.
  void kept_only_where_drawn_again() {
    const QIcon tool = dralvo::ImageIcon(u"help");
    QCOMPARE(tool.pixmap(QSize(24, 24), 1.0).cacheKey(),
             tool.pixmap(QSize(24, 24), 1.0).cacheKey());

    const QIcon window = dralvo::WindowIcon(u"dralvo-calc");
    QCOMPARE(window.availableSizes(), dralvo::ImageIcon(u"dralvo-calc").availableSizes());
    const QPixmap first = window.pixmap(QSize(128, 128), 1.0);
    const QPixmap again = window.pixmap(QSize(128, 128), 1.0);
    QCOMPARE(first.size(), QSize(128, 128));
    QVERIFY(first.cacheKey() != again.cacheKey());
    QCOMPARE(again.toImage(), first.toImage());
  }

  void compiled_in_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("largest");
    QTest::newRow("stay on top") << "ontop" << 64;
    QTest::newRow("closed folder") << "folder-closed" << 64;
    QTest::newRow("help") << "help" << 64;
    QTest::newRow("open folder") << "folder-open" << 64;
    QTest::newRow("application icon") << "dralvo-calc" << 128;
  }
  void compiled_in() {
    QFETCH(QString, name);
    QFETCH(int, largest);
    QSvgRenderer svg(QStringLiteral(DRALVO_IMAGES_DIR "/%1.svg").arg(name));
    QVERIFY2(svg.isValid(), qPrintable(name));
    QCOMPARE(svg.viewBox().width(), svg.viewBox().height());

    const QIcon icon = dralvo::ImageIcon(name);
    QList<QSize> sizes = icon.availableSizes();
    QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)) &&
                 sizes.contains(QSize(48, 48)) && sizes.contains(QSize(largest, largest)),
             qPrintable(name));

    // At the toolbar's size, on a plain screen and on one of twice the pixel density: the
    // rendition of that many pixels, not a smaller one scaled up.
    for (const qreal ratio : {1.0, 2.0}) {
      const int side = qRound(16 * ratio);
      const QImage image =
          icon.pixmap(QSize(16, 16), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(image.size(), QSize(side, side));
      int opaque = 0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
      QVERIFY2(opaque > 30 * ratio * ratio, "the image draws something");
      QCOMPARE(qAlpha(image.pixel(side - 1, 0)), 0);
      QCOMPARE(qAlpha(image.pixel(0, side - 1)), 0);
    }
    // A size between renditions is drawn from the next larger one; a disabled button's image
    // is the style's greyed form of it.
    QCOMPARE(icon.pixmap(QSize(20, 20), 1.0).size(), QSize(20, 20));
    const QImage normal = icon.pixmap(QSize(16, 16), 1.0).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    QCOMPARE(disabled.size(), normal.size());
    QVERIFY(disabled != normal);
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
