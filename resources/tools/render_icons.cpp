// Build-time tool: renders an SVG image to the raster forms that platforms need.
//   render_icons png <in.svg> <size> <out.png>          one square PNG
//   render_icons ico <in.svg> <out.ico> <size>...       a Windows icon with one PNG entry per size
// Exits 1 with a message on standard error when the SVG cannot be read or an output not written.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "render_icons: %s\n", qPrintable(message));
  std::exit(1);
}

QImage Render(QSvgRenderer& svg, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter, QRectF(0, 0, size, size));
  painter.end();
  return image;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) Fail(QStringLiteral("cannot encode a PNG"));
  return bytes;
}

void AppendLe16(QByteArray& out, int value) {
  char b[2];
  qToLittleEndian<quint16>(static_cast<quint16>(value), b);
  out.append(b, 2);
}

void AppendLe32(QByteArray& out, qsizetype value) {
  char b[4];
  qToLittleEndian<quint32>(static_cast<quint32>(value), b);
  out.append(b, 4);
}

// ICO layout: a 6-byte header, one 16-byte directory entry per image, then the images.
// PNG-compressed entries are read by every Windows since Vista and by the resource compilers.
QByteArray Ico(QSvgRenderer& svg, const QList<int>& sizes) {
  QList<QByteArray> images;
  for (int size : sizes) images.append(Png(Render(svg, size)));
  QByteArray out;
  AppendLe16(out, 0);  // reserved
  AppendLe16(out, 1);  // type: icon
  AppendLe16(out, static_cast<int>(sizes.size()));
  qsizetype offset = 6 + 16 * sizes.size();
  for (qsizetype i = 0; i < sizes.size(); ++i) {
    const int size = sizes[i];
    out.append(static_cast<char>(size >= 256 ? 0 : size));  // width, 0 meaning 256
    out.append(static_cast<char>(size >= 256 ? 0 : size));  // height
    out.append('\0');                                       // no palette
    out.append('\0');                                       // reserved
    AppendLe16(out, 1);                                     // colour planes
    AppendLe16(out, 32);                                    // bits per pixel
    AppendLe32(out, images[i].size());
    AppendLe32(out, offset);
    offset += images[i].size();
  }
  for (const QByteArray& image : images) out.append(image);
  return out;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    Fail(QStringLiteral("cannot write %1").arg(path));
}

int Size(const char* text) {
  bool ok = false;
  const int size = QString::fromLocal8Bit(text).toInt(&ok);
  if (!ok || size < 1 || size > 1024) Fail(QStringLiteral("bad size '%1'").arg(text));
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (!((mode == QLatin1String("png") && argc == 5) || (mode == QLatin1String("ico") && argc >= 5)))
    Fail(QStringLiteral(
        "usage: render_icons png <in.svg> <size> <out.png> | ico <in.svg> <out.ico> <size>..."));
  QSvgRenderer svg(QString::fromLocal8Bit(argv[2]));
  if (!svg.isValid()) Fail(QStringLiteral("cannot read %1").arg(argv[2]));
  if (mode == QLatin1String("png")) {
    Write(QString::fromLocal8Bit(argv[4]), Png(Render(svg, Size(argv[3]))));
  } else {
    QList<int> sizes;
    for (int i = 4; i < argc; ++i) sizes.append(Size(argv[i]));
    Write(QString::fromLocal8Bit(argv[3]), Ico(svg, sizes));
  }
  return 0;
}
