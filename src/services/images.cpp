#include "services/images.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <utility>

namespace dralvo {

namespace {

// An image's PNG renditions, each read when first drawn. QIcon::addFile would read every file
// at once, and with Qt's image reader left to find the format it loads every image-format
// plugin first: both before the window's first paint. Here each file is read as PNG, Qt's own
// reader, and only at the sizes asked for.
class RenditionEngine : public QIconEngine {
 public:
  RenditionEngine(QString name, QList<int> sizes, bool keep)
      : name_(std::move(name)), sizes_(std::move(sizes)), keep_(keep) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // A rendition of the size asked for (in device pixels), else the nearest larger one scaled
  // down, else the largest; modes other than Normal are drawn by the style from it, as Qt does
  // for icons made of files.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override {
    const int side = std::min(size.width(), size.height());
    if (side <= 0 || sizes_.isEmpty()) return {};
    int chosen = sizes_.last();
    for (const int rendition : sizes_) {
      if (rendition >= side) {
        chosen = rendition;
        break;
      }
    }
    QPixmap pixmap = Rendition(chosen);
    if (pixmap.isNull()) return pixmap;
    if (chosen != side) {
      pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (mode != QIcon::Normal && QApplication::style() != nullptr) {
      QStyleOption option;
      option.palette = QApplication::palette();
      pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }
    return pixmap;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap pixmap = scaledPixmap(rect.size() * ratio, mode, state, ratio);
    pixmap.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, pixmap);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min({size.width(), size.height(), sizes_.isEmpty() ? 0 : sizes_.last()});
    return {side, side};
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int side : sizes_) sizes << QSize(side, side);
    return sizes;
  }

  QIconEngine* clone() const override { return new RenditionEngine(name_, sizes_, keep_); }
  QString key() const override { return QStringLiteral("dralvo-renditions"); }

 private:
  QPixmap Rendition(int side) {
    if (const auto kept = read_.find(side); kept != read_.end()) return kept->second;
    QImageReader reader(QStringLiteral(":/images/%1-%2.png").arg(name_).arg(side), "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    if (keep_) read_.emplace(side, pixmap);
    return pixmap;
  }

  QString name_;
  QList<int> sizes_;  // ascending
  bool keep_;         // whether a rendition once read stays in memory
  std::map<int, QPixmap> read_;
};

// Each size the build made (resources/CMakeLists.txt), the screen's pixel ratio choosing among
// them.
QIcon Renditions(QStringView name, bool keep) {
  QList<int> sizes;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    if (QFile::exists(QStringLiteral(":/images/%1-%2.png").arg(name).arg(size))) sizes << size;
  }
  return QIcon(new RenditionEngine(name.toString(), sizes, keep));
}

}  // namespace

// Drawn at every repaint: each rendition stays once read.
QIcon ImageIcon(QStringView name) {
  return Renditions(name, true);
}

// The window system takes its own copy of every size once per window, so nothing is kept: the
// six renditions would hold 100 KB, most of it the 128 px one, for the program's lifetime.
QIcon WindowIcon(QStringView name) {
  return Renditions(name, false);
}

}  // namespace dralvo
