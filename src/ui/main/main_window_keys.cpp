// Keys: the window-wide key preview, the key map and the typed-character droppers.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include "error_boundary.h"
#include "main/main_window.h"

using dralvo::app::Guarded;

void TForm1::InstallKeyPreview() {
  // On the application, so the window sees a key before whichever control has the focus
  // (and the focus arriving at info).
  qApp->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == info && event->type() == QEvent::FocusIn) infoEnter();
  if (event->type() == QEvent::KeyPress) {
    return PreviewKey(watched, static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::PreviewKey(QObject* watched, QKeyEvent* event) {
  // A key the focused control leaves alone travels on to its parents; the application's
  // filter sees each of those deliveries. Only the first one, to the focused control (or to
  // the window itself when nothing has the focus), is the key press.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  QWidget* first = focusWidget() != nullptr ? focusWidget() : this;
  if (widget != first) return false;

  FormKeyDown(*event);

  if (event->text().isEmpty()) return false;
  QChar key = event->text().front();
  if (widget == data) {
    dataKeyPress(key);
  } else if (widget == cmb_jfrom) {
    cmb_jfromKeyPress(key);
  } else if (widget == cmb_jto) {
    cmb_jtoKeyPress(key);
  } else if (widget == info) {
    infoKeyPress(key);
  }
  return key.isNull();  // a dropped character never reaches the control
}

void TForm1::FormKeyDown(const QKeyEvent& event) {
  Guarded([&] {
    // The key map (editing keys, keypad keys, presets, mode keys) comes here.
    Q_UNUSED(event);
  });
}

void TForm1::dataKeyPress(QChar& key) {
  Q_UNUSED(key);
}
void TForm1::cmb_jfromKeyPress(QChar& key) {
  Q_UNUSED(key);
}
void TForm1::cmb_jtoKeyPress(QChar& key) {
  Q_UNUSED(key);
}
void TForm1::infoKeyPress(QChar& key) {
  Q_UNUSED(key);
}
